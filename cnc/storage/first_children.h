#pragma once
// The first child (or attribute) of each of a few names, found in one walk over a node's
// children (or attributes): a value made of several parts (a point, a series, a tool, an
// element's flags) is read without looking each part up from the start. Found as pugixml's
// child(name) and attribute(name) find them: the first of that name, of any kind; an empty
// handle when there is none.
#include <array>
#include <cstddef>

#include <pugixml.hpp>

namespace first_children_detail {

// Names are short: comparing them in place is cheaper than calling strcmp.
inline bool same_name(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

inline pugi::xml_node next_of(pugi::xml_node node) { return node.next_sibling(); }
inline pugi::xml_attribute next_of(pugi::xml_attribute attribute) { return attribute.next_attribute(); }

template <class Handle, std::size_t N>
std::array<Handle, N> first_of_names(Handle first, const char* const (&names)[N]) {
    std::array<Handle, N> found{};
    std::size_t missing = N;
    for (Handle item = first; item && missing > 0; item = next_of(item)) {
        const char* name = item.name();
        for (std::size_t i = 0; i < N; ++i) {
            if (found[i] || !same_name(names[i], name)) continue;
            found[i] = item;
            --missing;
            break;
        }
    }
    return found;
}

}  // namespace first_children_detail

template <std::size_t N>
std::array<pugi::xml_node, N> first_children(pugi::xml_node node, const char* const (&names)[N]) {
    return first_children_detail::first_of_names(node.first_child(), names);
}

template <std::size_t N>
std::array<pugi::xml_attribute, N> first_attributes(pugi::xml_node node, const char* const (&names)[N]) {
    return first_children_detail::first_of_names(node.first_attribute(), names);
}
