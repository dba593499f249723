#pragma once
// The first child (or attribute) of each of a few names, found in one walk over a node's
// children (or attributes): a value made of several parts (a point, a series, a tool, an
// element's flags) is read without looking each part up from the start. Found as pugixml's
// child(name) and attribute(name) find them: the first of that name, of any kind; an empty
// handle when there is none.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <pugixml.hpp>

#include "cnc/storage/plain_xml.h"

// N empty handles to start a set of found ones from: copied, they cost a few stores, while each
// handle made empty in place is a call into pugixml.
template <class Handle, std::size_t N>
const std::array<Handle, N>& empty_handles() {
    static_assert(std::is_trivially_copyable_v<Handle>);
    static const std::array<Handle, N> handles{};
    return handles;
}

// Whether a handle refers to nothing, told from the one pointer it holds: asked of pugixml, it
// is a call.
template <class Handle>
bool is_empty_handle(Handle handle) {
    static_assert(std::is_trivially_copyable_v<Handle> && sizeof(Handle) == sizeof(void*));
    return std::bit_cast<const void*>(handle) == nullptr;
}

// Names and short values compared in place: cheaper than calling strcmp.
inline bool same_text(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Names asked for together, each kept also as a PlainName. Made once where the reader is
// compiled (a static constexpr list), a plain parse's names are compared with them a word at a time.
template <std::size_t N>
class NameList {
public:
    constexpr NameList(const char* const (&names)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            _texts[i] = names[i];
            _plain[i] = PlainName(names[i]);
        }
    }

    // Whether the name of a handle of that kind is the i-th.
    template <class Handle>
    bool is(std::size_t i, const char* name) const {
        if constexpr (std::is_same_v<Handle, PlainXmlNode> || std::is_same_v<Handle, PlainXmlAttribute>)
            return _plain[i].is(name);
        else
            return same_text(_texts[i], name);
    }

private:
    std::array<const char*, N> _texts{};
    std::array<PlainName, N> _plain{};
};

namespace first_children_detail {

inline pugi::xml_node next_of(pugi::xml_node node) { return node.next_sibling(); }
inline pugi::xml_attribute next_of(pugi::xml_attribute attribute) { return attribute.next_attribute(); }
inline PlainXmlNode next_of(PlainXmlNode node) { return node.next_sibling(); }
inline PlainXmlAttribute next_of(PlainXmlAttribute attribute) { return attribute.next_attribute(); }

template <class Handle, std::size_t N>
std::array<Handle, N> first_of_names(Handle first, const NameList<N>& names) {
    static_assert(N <= 32, "one bit per name");
    std::array<Handle, N> found = empty_handles<Handle, N>();
    // Found names are kept in bits: asking a handle whether it is empty is a call into pugixml.
    std::uint32_t missing = (std::uint32_t{1} << N) - 1;
    for (Handle item = first; !is_empty_handle(item) && missing != 0; item = next_of(item)) {
        const char* name = item.name();
        for (std::size_t i = 0; i < N; ++i) {
            if (!(missing & (std::uint32_t{1} << i)) || !names.template is<Handle>(i, name)) continue;
            found[i] = item;
            missing &= ~(std::uint32_t{1} << i);
            break;
        }
    }
    return found;
}

}  // namespace first_children_detail

// Works on pugixml's nodes and on those of a plain parse alike.
template <class Node, std::size_t N>
std::array<Node, N> first_children(Node node, const NameList<N>& names) {
    return first_children_detail::first_of_names(node.first_child(), names);
}
template <class Node, std::size_t N>
std::array<Node, N> first_children(Node node, const char* const (&names)[N]) {
    return first_children(node, NameList<N>(names));
}

// The first attribute of that name, as attribute(name) finds it.
template <class Node>
auto first_attribute_named(Node node, const char* name) -> decltype(node.first_attribute()) {
    for (auto item = node.first_attribute(); !is_empty_handle(item); item = item.next_attribute())
        if (same_text(name, item.name())) return item;
    return {};
}

// The same in a plain parse, by a name compared a word at a time.
inline PlainXmlAttribute first_attribute_named(PlainXmlNode node, const PlainName& name) {
    for (auto item = node.first_attribute(); item; item = item.next_attribute())
        if (name.is(item.name())) return item;
    return {};
}

template <class Node, std::size_t N>
auto first_attributes(Node node, const NameList<N>& names) {
    return first_children_detail::first_of_names(node.first_attribute(), names);
}
template <class Node, std::size_t N>
auto first_attributes(Node node, const char* const (&names)[N]) {
    return first_attributes(node, NameList<N>(names));
}
