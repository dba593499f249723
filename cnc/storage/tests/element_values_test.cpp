#include "cnc/storage/child_elements.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// Whatever the names, their repeats and how many, the list answers as pugixml does.
TEST(ChildElements, FindsTheFirstChildOfANameAsPugixmlDoes) {
    std::mt19937 random(7);
    const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* first : {"a", "b", "x", "y", "z", "tool", "name", "nr", "id", "serie"})
            for (const char* second : {"", "1", "_exp", "Start"}) n.push_back(std::string(first) + second);
        return n;
    }();
    for (int round = 0; round < 300; ++round) {
        pugi::xml_document doc;
        pugi::xml_node parent = doc.append_child("e");
        const int count = static_cast<int>(random() % 70);
        for (int i = 0; i < count; ++i) {
            if (random() % 5 == 0) parent.append_child(pugi::node_pcdata).set_value("text");
            parent.append_child(names[random() % names.size()].c_str()).text().set(i);
        }
        const ChildElements children(parent);
        for (const std::string& name : names)
            EXPECT_EQ(children.child(name.c_str()), parent.child(name.c_str())) << name << " of " << count;
        size_t listed = 0;
        for (const ChildElements::Child& child : children) {
            EXPECT_STREQ(child.node.name(), child.name);
            ++listed;
        }
        EXPECT_EQ(listed, static_cast<size_t>(count));
    }
}
