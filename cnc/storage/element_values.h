#pragma once
// The value children of one program element, found in a single walk over its children in
// document order: each name an element reader asks for has a slot that keeps the first child
// of that name. child() answers as pugixml's does (the first child of that name, an empty node
// when there is none); a name without a slot is looked up in the document.
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include <pugixml.hpp>

#include "cnc/storage/first_children.h"

namespace value_names {

// Where a name's first two letters stand in a table of 256.
constexpr unsigned pair_slot(const char* name) {
    return (static_cast<unsigned char>(name[0]) * 8u + static_cast<unsigned char>(name[1])) & 255u;
}
constexpr bool same_pair(const char* a, const char* b) { return a[0] == b[0] && a[1] == b[1]; }

}  // namespace value_names

// The names an element reader asks for, each with its slot.
class ValueNames {
public:
    // The name of a value a reader asks for, looked up among the slots when the reader is compiled:
    // a reader asks for some twenty values of every element it reads.
    class Name {
    public:
        consteval Name(const char* text) : _text(text), _index(index_of(text)) {}
        const char* text() const { return _text; }
        int index() const { return _index; }

    private:
        const char* _text;
        int _index;
    };

protected:
    struct Known {
        const char* text;
        bool element;  // a program element's name, not a value's
    };

    // Every value an element reader asks for and the names of program elements, sorted.
    static constexpr Known names[] = {
        {"active", false},   {"alignment", false},  {"angle", false},           {"arc", true},
        {"attachment", false}, {"bezier", true},    {"center", false},          {"cnc", true},
        {"comment", false},  {"cut", true},         {"depth", false},           {"depthEnd", false},
        {"diameter", false}, {"drill", true},       {"end", false},             {"feedSpeed", false},
        {"force_inherited", false},                 {"glueEndX", false},        {"glueEndY", false},
        {"group", true},     {"helper", true},      {"id", false},              {"immersion", false},
        {"insertSpeed", false}, {"kind", false},    {"line", true},             {"mode", false},
        {"offset", false},   {"one_outline", false}, {"outline", true},         {"p2", false},
        {"p3", false},       {"serie", false},      {"setup_group", true},      {"side", false},
        {"start", false},    {"thickness", false},  {"through", false},         {"tool", false},
        {"tread_as_outline", false}};
    static constexpr int count = sizeof names / sizeof names[0];

    // A name is looked for from its first two letters, hashed into a table where they meet no
    // other pair: the first name of each pair, the others of the pair following it (the names
    // are sorted). Most children are found with one comparison.
    static constexpr std::array<uint8_t, 256> pair_start = [] {
        std::array<uint8_t, 256> start{};
        start.fill(static_cast<uint8_t>(count));
        for (int i = count - 1; i >= 0; --i)
            start[value_names::pair_slot(names[i].text)] = static_cast<uint8_t>(i);
        return start;
    }();
    static constexpr bool every_name_found_from_its_pair = [] {
        for (int i = 0; i < count; ++i) {
            if (names[i].text[0] == 0 || names[i].text[1] == 0) return false;
            for (int j = pair_start[value_names::pair_slot(names[i].text)]; j <= i; ++j)
                if (!value_names::same_pair(names[j].text, names[i].text)) return false;
        }
        return true;
    }();
    static_assert(every_name_found_from_its_pair,
                  "names must be sorted, two letters long at least, and their pairs must not share a slot");
    static_assert(count <= 64, "one bit per name");

    // Names are short: comparing them in place is cheaper than calling strcmp.
    static constexpr bool same_rest(const char* a, const char* b) {
        while (*a && *a == *b) ++a, ++b;
        return *a == *b;
    }

    static constexpr int index_of(const char* name) {
        if (name[0] == 0) return -1;  // no second letter to read
        for (int i = pair_start[value_names::pair_slot(name)];
             i < count && value_names::same_pair(names[i].text, name); ++i)
            if (same_rest(names[i].text + 2, name + 2)) return i;
        return -1;
    }

    // The same for a name of a plain parse, compared a word at a time.
    static int plain_index_of(const char* name) {
        static constexpr auto plain_names = [] {
            std::array<PlainName, count> all{};
            for (int i = 0; i < count; ++i) all[i] = PlainName(names[i].text);
            return all;
        }();
        for (int i = pair_start[value_names::pair_slot(name)];
             i < count && value_names::same_pair(names[i].text, name); ++i)
            if (plain_names[i].is(name)) return i;
        return -1;
    }
};

// Of pugixml's nodes (ElementValues) or of a plain parse's (PlainElementValues).
template <class Node>
class BasicElementValues : public ValueNames {
public:
    explicit BasicElementValues(Node node) : _node(node) {
        // What is found is kept in bits: asking a handle whether it is empty is a call into pugixml.
        std::uint64_t filled = 0;
        bool element_found = false;
        for (Node child = node.first_child(); !is_empty_handle(child); child = child.next_sibling()) {
            const int index = [](const char* name) {
                if constexpr (std::is_same_v<Node, PlainXmlNode>)
                    return plain_index_of(name);
                else
                    return index_of(name);
            }(child.name());
            if (index < 0) continue;
            const std::uint64_t slot = std::uint64_t{1} << index;
            if (!names[index].element) {
                if (filled & slot) continue;
                _slots[index] = std::bit_cast<Found>(child);
                filled |= slot;
            } else if (!element_found && child.type() == pugi::node_element) {
                _first_element = child;
                element_found = true;
            }
        }
        _filled = filled;
    }

    Node node() const { return _node; }

    Node child(Name name) const { return child_at(name.index(), name.text()); }
    // The same for a name known only while the program runs.
    Node child_named(const char* name) const { return child_at(index_of(name), name); }

    // The first child named as an element of a program: no element of the program stands
    // before it, and in the files this program writes none but elements after it.
    Node first_element() const { return _first_element; }

private:
    Node child_at(int index, const char* name) const {
        if (index < 0 || names[index].element) return _node.child(name);
        return _filled >> index & 1 ? std::bit_cast<Node>(_slots[index]) : empty_handles<Node, 1>()[0];
    }

    // A found child's handle. Only the slots of names found are written, each once: an element
    // has some twenty values of forty names, and it is read by the thousand.
    struct Found {
        alignas(Node) unsigned char bytes[sizeof(Node)];
    };

    Node _node;
    std::array<Found, count> _slots;
    std::uint64_t _filled = 0;
    Node _first_element;
};

using ElementValues = BasicElementValues<pugi::xml_node>;
using PlainElementValues = BasicElementValues<PlainXmlNode>;
