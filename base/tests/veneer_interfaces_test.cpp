/*
 * Checks that TVeneer::init gives each record a new non-empty id unless one is passed, keeps name,
 * thickness and surplus as given, and that legacy_default_id prints as a fixed GUID string.
 */
#include "base/veneer_interfaces.h"

#include <gtest/gtest.h>

namespace {

TEST(Veneer, InitGivesANewIdUnlessOneIsPassed) {
    const TVeneer a = TVeneer::init("Oak 2 mm", 0.002, 0.001);
    const TVeneer b = TVeneer::init("Oak 2 mm", 0.002, 0.001);
    EXPECT_FALSE(a._id.is_empty());
    EXPECT_NE(a._id, b._id);
    EXPECT_EQ(a.name, "Oak 2 mm");
    EXPECT_EQ(a.thickness, 0.002);
    EXPECT_EQ(a.surplus, 0.001);

    const TVeneer c = TVeneer::init(placeholder_id, "?", 0, 0);
    EXPECT_EQ(c._id, placeholder_id);
    EXPECT_EQ(guid_to_string(legacy_default_id), "{00000000-0000-0000-0000-000000000002}");
}

}  // namespace
