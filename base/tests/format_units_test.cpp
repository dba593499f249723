/*
 * Tests the rows of units_table and the CUnits wrapper: names, captions, factors to metres,
 * suffixes for each exponent, and conversion in both directions, including values that are not
 * finite.
 */
#include "base/format_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/math_fpu.h"

namespace {

// Wraps one table row, picked by index, as a unit object.
ComPtr<IFormatUnits> make_unit(int row) { return make_object<CUnits>(units_table()[row]); }

TEST(FormatUnits, TableHoldsTheEightUnitsInOrder) {
    const char* names[] = {"mm", "cm", "dm", "m", "in", "ft", "\"", "'"};
    // The foot factor is 12 × 0.0254 computed in double, so it differs from the literal 0.3048.
    // The same holds for the foot mark.
    const double factors[] = {0.001, 0.01, 0.1, 1.0, 0.0254, 0.30479999999999996, 0.0254, 0.30479999999999996};
    for (int i = 0; i < 8; ++i) {
        auto u = make_unit(i);
        EXPECT_EQ(u->getName(), names[i]);
        EXPECT_EQ(u->getCaption(), names[i]);
        EXPECT_EQ(u->toBase(1, 1), factors[i]) << names[i];
    }
    // The foot is twelve inches in double arithmetic, not the double nearest 0.3048.
    EXPECT_NE(units_table()[5].urFactor, 0.3048);
}

// Only exponents 1 to 3 have a suffix; 0 and 4 give an empty one. Metric units use superscripts,
// while inches and feet use "sq" and "cu". Quote marks follow the number with no space at exponent
// 1.
TEST(FormatUnits, SuffixFollowsThePatternOfTheExponent) {
    struct Case {
        int row;
        TFormatExponent exponent;
        const char* suffix;
    } cases[] = {
        {0, 1, " mm"}, {0, 2, " mm\u00B2"}, {3, 3, " m\u00B3"}, {4, 2, " sq in"}, {5, 3, " cu ft"},
        {6, 1, "\""}, {6, 3, " cu\""}, {7, 1, "'"}, {7, 2, " sq'"},
        {0, 0, ""}, {0, 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(make_unit(c.row)->getSuffix(c.exponent), c.suffix) << c.row << "/" << int(c.exponent);
}

// fromBase divides by the factor raised to the exponent. 0.3048 / 0.30479999999999996 gives
// 1.0000000000000002.
TEST(FormatUnits, ConvertsToAndFromMetres) {
    auto foot = make_unit(5);
    EXPECT_EQ(foot->fromBase(0.3048, 1), 1.0000000000000002);
    auto inch = make_unit(4);
    EXPECT_EQ(inch->toBase(1, 2), 0.0254 * 0.0254);
    EXPECT_EQ(inch->fromBase(0.0254 * (0.0254 * 0.0254), 3), 1);
    EXPECT_TRUE(supports<INamedObject>(inch));
}

// 1e306 / (0.001)^3 is 1e315, beyond the double range, so the quotient is refused like NaN.
TEST(FormatUnits, FromBaseRefusesValuesThatAreNotFinite) {
    auto mm = make_unit(0);
    EXPECT_THROW(mm->fromBase(std::numeric_limits<double>::quiet_NaN(), 1), EZeroDivide);
    EXPECT_THROW(mm->fromBase(std::numeric_limits<double>::infinity(), 1), EZeroDivide);
    EXPECT_THROW(mm->fromBase(1e306, 3), EZeroDivide);  // the quotient overflows
}

}  // namespace
