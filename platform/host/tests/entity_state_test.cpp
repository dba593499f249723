#include "platform/host/entity_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

std::vector<std::string> keys_of(const PropertyMap& properties) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties) keys.push_back(key.text());
    return keys;
}

// Project files and the property table list the properties in key order, whatever order the
// plug-ins wrote them in.
TEST(PropertyMapTest, KeepsKeyOrderAndOneValuePerKey) {
    PropertyMap properties;
    for (const char* key : {"m", "b", "z", "a", "q", "b"}) properties[key] = std::string("v") + key;
    EXPECT_EQ(keys_of(properties), (std::vector<std::string>{"a", "b", "m", "q", "z"}));
    EXPECT_EQ(properties.value("q"), "vq");
    EXPECT_EQ(properties.value("absent"), "");
    EXPECT_TRUE(properties.find("absent") == properties.end());

    properties.erase("m");
    properties.erase("absent");
    EXPECT_EQ(keys_of(properties), (std::vector<std::string>{"a", "b", "q", "z"}));
}

TEST(PropertyMapTest, MapsWithTheSameContentAreEqual) {
    PropertyMap built;
    built["k2"] = "2";
    built["k1"] = "1";
    EXPECT_TRUE(built == PropertyMap({{"k1", "1"}, {"k2", "2"}}));
    built["k1"] = "changed";
    EXPECT_FALSE(built == PropertyMap({{"k1", "1"}, {"k2", "2"}}));
}

// A clone's state is a copy: changing it leaves the original as it was.
TEST(EntityStateTest, CopiesAreIndependent) {
    EntityState original;
    original.properties["key"] = "original";
    EXPECT_EQ(float4x4(original.texture_matrix), float4x4::identity());

    EntityState copy = original;
    copy.properties["key"] = "copy";
    copy.texture_matrix(0, 1) = 2;
    EXPECT_EQ(original.properties.value("key"), "original");
    EXPECT_EQ(float4x4(original.texture_matrix), float4x4::identity());
    EXPECT_EQ(copy.texture_matrix(0, 1), 2);

    EntityState again = copy;
    copy.texture_matrix = float4x4::identity();
    EXPECT_EQ(again.texture_matrix(0, 1), 2);
}

}  // namespace
}  // namespace host
