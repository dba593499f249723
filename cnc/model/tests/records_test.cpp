/*
 * Tests for expression points, tool records and series records. Text comparisons fold only ASCII
 * letter case. Addition drops only an empty term or the exact text "0". Series equality tolerates
 * a tiny length difference, but a NaN length never compares equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cnc/model/cnc_interfaces.h"

namespace {

TEST(ExpressionPoint, ComparesIgnoringOnlyAsciiCase) {
    EXPECT_EQ(point3d_exp("lpx", "1", "a"), point3d_exp("LPX", "1", "A"));
    // "ł" and "Ł" stay different because only ASCII letters are folded.
    EXPECT_NE(point3d_exp("ł", "1", "a"), point3d_exp("Ł", "1", "a"));
    EXPECT_NE(point2d_exp("1", "2"), point2d_exp("1", "2.0"));
    // Casting a 3D point to a 2D one drops z and keeps x and y as they are.
    EXPECT_EQ(static_cast<TPoint2DExp>(point3d_exp("1", "2", "3")), point2d_exp("1", "2"));
}

TEST(ExpressionPoint, AddDropsOnlyEmptyAndExactZero) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
    };
    // A kept right term is always wrapped in parentheses: "0"+"5" gives "(5)". Only the exact text
    // "0" is dropped, so "0.0", " 0" and "00" all survive.
    const Case cases[] = {
        {"10", "LPX/2", "10+(LPX/2)"}, {"0", "5", "(5)"}, {"", "0", ""},   {"7", "", "7"},
        {"0.0", "0", "0.0"},           {" 0", "00", " 0+(00)"},           {"0", "0", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(add_exp(c.a, c.b), c.sum) << c.a << " + " << c.b;
    // The addition works per coordinate: "0"+"5" gives "(5)", "0"+"" gives "", and "0"+"LPZ" gives
    // "(LPZ)".
    EXPECT_EQ(add_point3d_exp(point3d_exp("0", "0", "0"), point3d_exp("5", "", "LPZ")),
              point3d_exp("(5)", "", "(LPZ)"));
}

TEST(ExpressionPoint, Float2TextsUseGeneralNumberText) {
    // The sum 0.1+0.2 is not exactly 0.3 in binary, yet the general number text writes it as
    // "0.3".
    TPoint2DExp p = float2_to_exp(make_float2(0.1 + 0.2, -50));
    EXPECT_EQ(p.x, "0.3");
    EXPECT_EQ(p.y, "-50");
}

TEST(ToolRecord, EqualityTakesTypeAndFoldsTexts) {
    TTool a = empty_tool(ttDrill);
    EXPECT_EQ(a.tool_indx, -1);
    TTool b = a;
    b.tool_name = "x";
    a.tool_name = "X";
    EXPECT_EQ(a, b);
    b.tool_type = ttCut;
    EXPECT_NE(a, b);
    TTool plain;
    EXPECT_EQ(plain.tool_indx, 0);
    plain.clear();
    EXPECT_EQ(plain, empty_tool());
}

TEST(Serie, NaNNeverEqualsAndTextsFoldCase) {
    TSerie a;
    a.active = true;
    a.quantityExp = "lpx";
    a.length = 100;
    TSerie b = a;
    b.quantityExp = "LPX";
    // A 1e-11 difference still compares equal, so lengths are compared with a tolerance.
    b.length = 100 + 1e-11;
    EXPECT_EQ(a, b);
    a.length = b.length = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(a, a);
    b = a;
    b.length = 1;
    // The lengths match again here, so the priorQuant flag alone makes the records unequal.
    b.priorQuant = true;
    a.length = 1;
    EXPECT_NE(a, b);
}

}  // namespace
