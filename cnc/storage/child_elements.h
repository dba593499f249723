#pragma once
// The children of one XML element listed once, so that a reader asking for thirty of its
// values by name does not walk the siblings thirty times. child() answers as pugixml's does:
// the first child of that name, an empty node when there is none.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <pugixml.hpp>

class ChildElements {
public:
    explicit ChildElements(pugi::xml_node node) : _node(node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            const char* name = child.name();
            if (name[0]) _children.push_back({name, child});
        }
        if (_children.size() > max_indexed) return;
        _slots.fill(empty_slot);
        // Filed from the last to the first, so that the first of a name is the one found.
        for (size_t i = _children.size(); i-- > 0;) {
            uint8_t& slot = _slots[hash_of(_children[i].name)];
            // A clash keeps the later-found name out of the table: it is searched for in the list.
            if (slot == empty_slot || std::strcmp(_children[slot].name, _children[i].name) == 0)
                slot = static_cast<uint8_t>(i);
            else
                _clashes = true;
        }
    }

    pugi::xml_node node() const { return _node; }
    // Every child with a name (elements and processing instructions), in document order.
    auto begin() const { return _children.begin(); }
    auto end() const { return _children.end(); }

    pugi::xml_node child(const char* name) const {
        if (_children.size() <= max_indexed) {
            const uint8_t slot = _slots[hash_of(name)];
            if (slot != empty_slot && std::strcmp(_children[slot].name, name) == 0) return _children[slot].node;
            if (!_clashes) return {};
        }
        for (const Child& c : _children)
            if (c.name[0] == name[0] && std::strcmp(c.name, name) == 0) return c.node;
        return {};
    }

    struct Child {
        const char* name;
        pugi::xml_node node;
    };

private:
    static constexpr size_t table_size = 128;
    static constexpr size_t max_indexed = 48;
    static constexpr uint8_t empty_slot = 0xFF;

    static size_t hash_of(const char* name) {
        uint32_t h = 2166136261u;
        for (const char* p = name; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
        return (h ^ (h >> 15)) & (table_size - 1);
    }

    pugi::xml_node _node;
    std::vector<Child> _children;
    std::array<uint8_t, table_size> _slots;
    bool _clashes = false;
};
