/*
 * Checks the conversions of doubles to integers: round_half_even sends an exact half to the even
 * neighbour, truncate_to_int drops the fraction toward zero, and both give 0 for NaN and saturate
 * at the int64 limits outside the range. clamp_to_int32 saturates an int64 in the same way.
 */
#include "platform/runtime/int_rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr auto i64_max = std::numeric_limits<std::int64_t>::max();
constexpr auto i64_min = std::numeric_limits<std::int64_t>::min();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Only exact halves go to even: 2.4999999999999996 is below 2.5 and gives 2, and 1e15 + 0.5 is a
// representable half whose even neighbour is 1e15.
TEST(IntRounding, RoundsHalvesToEven) {
    struct Case {
        double in;
        std::int64_t out;
    } cases[] = {
        {2.5, 2},     {3.5, 4},      {-2.5, -2},    {-3.5, -4},   {0.5, 0},
        {-0.5, 0},    {1.5, 2},      {2.4999999999999996, 2},     {2.6, 3},
        {-2.6, -3},   {1e15 + 0.5, 1000000000000000}, {4503599627370497.0, 4503599627370497},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::round_half_even(c.in), c.out) << c.in;
}

TEST(IntRounding, TruncatesTowardZero) {
    EXPECT_EQ(rt::truncate_to_int(2.9), 2);
    EXPECT_EQ(rt::truncate_to_int(-2.9), -2);
    EXPECT_EQ(rt::truncate_to_int(-0.9), 0);
}

// Each case runs through both converters, so the two keep the same edge rules.
TEST(IntRounding, NonFiniteAndOutOfRangeHaveDefinedResults) {
    for (auto convert : {rt::round_half_even, rt::truncate_to_int}) {
        EXPECT_EQ(convert(nan), 0);
        EXPECT_EQ(convert(inf), i64_max);
        EXPECT_EQ(convert(-inf), i64_min);
        EXPECT_EQ(convert(9223372036854775808.0), i64_max);  // 2^63
        EXPECT_EQ(convert(-9223372036854775808.0), i64_min);
        EXPECT_EQ(convert(-1e300), i64_min);
        EXPECT_EQ(convert(9223372036854774784.0), 9223372036854774784);  // largest double below 2^63
    }
    EXPECT_EQ(rt::clamp_to_int32(5'000'000'000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(rt::clamp_to_int32(-5'000'000'000), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rt::clamp_to_int32(-7), -7);
}

}  // namespace
