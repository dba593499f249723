#include "cnc/storage/element_values.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// Whatever the names, their repeats and their order, a value is found as pugixml finds it, and
// the elements of the program are found from the first of them on. Near names share a value's
// first letters or, as "mD" does with "id", the place those letters are looked up at, or all
// but the second letter ("seart", "start").
TEST(ElementValues, FindsTheFirstChildOfANameAsPugixmlDoes) {
    std::mt19937 random(7);
    const std::vector<std::string> names = {"id",     "side", "sid",     "sides",  "tool",  "offset", "center",
                                            "comment", "p2",  "p",       "kind",   "drill", "group",  "cnc",
                                            "cut",    "line", "absolute", "zzz",   "a",     "ideal",  "de",
                                            "depthE", "th",   "x",       "mD",    "seart", "start", ""};
    for (int round = 0; round < 300; ++round) {
        pugi::xml_document doc;
        pugi::xml_node parent = doc.append_child("e");
        pugi::xml_node first_element;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            if (random() % 5 == 0) parent.append_child(pugi::node_pcdata).set_value("text");
            const std::string& name = names[random() % names.size()];
            pugi::xml_node child = name.empty() ? parent.append_child(pugi::node_comment) : parent.append_child(name.c_str());
            child.text().set(i);
            if (!first_element && (name == "drill" || name == "group" || name == "cnc" || name == "cut" || name == "line"))
                first_element = child;
        }
        const ElementValues values(parent);
        for (const std::string& name : names) {
            if (!name.empty()) EXPECT_EQ(values.child_named(name.c_str()), parent.child(name.c_str())) << name << " of " << count;
        }
        EXPECT_EQ(values.first_element(), first_element) << count;
    }
}
