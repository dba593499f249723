#pragma once
// The children of one XML element listed once, so that a reader asking for thirty of its
// values by name does not walk the siblings thirty times. child() answers as pugixml's does:
// the first child of that name, an empty node when there is none.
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
    }

    pugi::xml_node node() const { return _node; }

    pugi::xml_node child(const char* name) const {
        for (const Child& c : _children)
            if (c.name[0] == name[0] && std::strcmp(c.name, name) == 0) return c.node;
        return {};
    }

private:
    struct Child {
        const char* name;
        pugi::xml_node node;
    };
    pugi::xml_node _node;
    std::vector<Child> _children;
};
