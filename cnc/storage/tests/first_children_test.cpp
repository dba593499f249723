/*
 * Checks first_children, first_attributes and first_attribute_named against pugixml's own child()
 * and attribute() lookups, and checks is_empty_handle on null and live handles. Each of 300 rounds
 * builds a parent with up to 11 entries drawn at random from names that include near names. Every
 * named child also gets an attribute of the same name, so both repeats and near misses occur.
 */
#include "cnc/storage/first_children.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// Whatever the names, their repeats and their order, each part is found as pugixml finds it:
// the first of its name, a near name ("xx", "x" for "xy") never taken for it.
TEST(FirstChildren, FindTheFirstOfEachNameAsPugixmlDoes) {
    // A fixed seed makes every round reproducible.
    std::mt19937 random(11);
    const std::vector<std::string> names = {"x", "y", "z", "xx", "xy", "id", "indx", "kind", ""};
    for (int round = 0; round < 300; ++round) {
        pugi::xml_document doc;
        pugi::xml_node parent = doc.append_child("e");
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            const std::string& name = names[random() % names.size()];
            if (name.empty()) {
                parent.append_child(pugi::node_pcdata).set_value("text");
                continue;
            }
            parent.append_child(name.c_str()).text().set(i);
            // A repeated name appends a duplicate attribute, which pugixml allows, so the first of
            // them must be the one returned.
            parent.append_attribute(name.c_str()).set_value(i);
        }
        const auto [x, y, z] = first_children(parent, {"x", "y", "z"});
        EXPECT_EQ(x, parent.child("x"));
        EXPECT_EQ(y, parent.child("y"));
        EXPECT_EQ(z, parent.child("z"));
        const auto [id, indx, kind] = first_attributes(parent, {"id", "indx", "kind"});
        EXPECT_EQ(id, parent.attribute("id"));
        EXPECT_EQ(indx, parent.attribute("indx"));
        EXPECT_EQ(kind, parent.attribute("kind"));
        EXPECT_EQ(first_attribute_named(parent, "xy"), parent.attribute("xy"));
        EXPECT_EQ(first_attribute_named(parent, "x"), parent.attribute("x"));
    }
    EXPECT_TRUE(is_empty_handle(first_attribute_named(pugi::xml_node(), "x")));
    EXPECT_TRUE(is_empty_handle(pugi::xml_node()));
    pugi::xml_document doc;
    EXPECT_FALSE(is_empty_handle(doc.append_child("e")));
}
