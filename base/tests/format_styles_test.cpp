/*
 * Tests the two number styles directly, on values already in display units. CDecimal writes
 * rounded decimals and CFractional writes binary fractions with denominator 2^precision. The cases
 * check rounding, flags, signs and values that are not finite. PreRound and getStep are checked
 * alongside.
 */
#include "base/format_styles.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/tests/decimal_separator_guard.h"

namespace {

// The same flag bits as the settings tests. Here kTruncate drops trailing zeros and zero
// fractions, and kUpround, when set, lets fractions reduce ("1 1/2" rather than "1 8/16").
constexpr TFormatFlags kTruncate = 2, kUpround = 4;

struct Case {
    double value;
    int32_t precision;
    TFormatFlags flags;
    const char* text;
};

// Halves round away from zero: 12.5 gives 13 and -12.5 gives -13. A negative value that rounds to
// zero is written without a sign ("0.00"). Precision is clamped: -2 acts as 0, and 40 as 18.
TEST(FormatStyles, DecimalRoundsAwayFromZeroAfterPreRounding) {
    const Case cases[] = {
        {12.5, 0, ffAll, "13"}, {12.5, 2, ffAll, "12.5"}, {12.5, 2, 0, "12.50"},
        {3.0, 2, kTruncate, "3"}, {0.0, 2, kTruncate, "0"}, {100, 2, kTruncate, "100"},
        {0.125, 2, 0, "0.13"}, {1.2345, 3, 0, "1.234"},
        {2.4999999999999996, 0, 0, "3"},  // noise below the third extra decimal goes first
        {-12.5, 0, 0, "-13"}, {-0.001, 2, 0, "0.00"},
        {1.5, -2, 0, "2"}, {1.5, 40, kTruncate, "1.5"},  // precision used within 0..18
        {std::numeric_limits<double>::quiet_NaN(), 2, ffAll, "NAN"},
    };
    auto style = make_object<CDecimal>();
    for (const Case& c : cases)
        EXPECT_EQ(style->format(c.value, c.flags, c.precision), c.text) << c.value << " p" << c.precision;
}

TEST(FormatStyles, DecimalFollowsTheCurrentSeparator) {
    DecimalSeparatorGuard comma(",");
    auto style = make_object<CDecimal>();
    EXPECT_EQ(style->format(12.5, kTruncate, 2), "12,5");
    EXPECT_EQ(style->format(12.0, kTruncate, 2), "12");
    // PreRound lifts the value to exactly 2.5 at precision 0, which is why the decimal case above
    // gives "3".
    EXPECT_EQ(PreRound(2.4999999999999996, 0), 2.5);
}

// Precision 4 means sixteenths: 1.5 is 1 8/16, which reduces to 1 1/2. 0.09375 is 1.5/16, expected
// as 2/16 and reduced to 1/8. Precision 0 gives whole numbers, and infinity is written "INF".
TEST(FormatStyles, FractionalWritesBinaryFractions) {
    const Case cases[] = {
        {1.5, 4, ffAll, "1 1/2"}, {1.5, 4, kTruncate, "1 8/16"}, {1.0, 4, ffAll, "1"},
        {1.0, 4, kUpround, "1 0/16"}, {0.25, 4, ffAll, "1/4"}, {0.03125, 4, ffAll, "0"},
        {0.03125, 4, kUpround, "0/16"}, {0.09375, 4, ffAll, "1/8"},
        {0.999, 2, ffAll, "1"}, {0.999, 2, kUpround, "1 0/4"},
        {-1.25, 2, ffAll, "-1 -1/4"}, {-0.25, 2, ffAll, "-1/4"},
        // negative fractions carry and reduce like positive ones
        {-0.999, 2, ffAll, "-1"}, {-0.999, 2, kUpround, "-1 0/4"}, {-1.999, 2, ffAll, "-2"},
        {-0.5, 2, ffAll, "-1/2"}, {-1.5, 4, ffAll, "-1 -1/2"}, {-1.5, 4, kTruncate, "-1 -8/16"},
        {2.5, 0, ffAll, "3"}, {0.5, 31, ffAll, "1/2"},
        {std::numeric_limits<double>::infinity(), 4, ffAll, "INF"},
    };
    auto style = make_object<CFractional>();
    for (const Case& c : cases)
        EXPECT_EQ(style->format(c.value, c.flags, c.precision), c.text) << c.value << " p" << c.precision << " f" << int(c.flags);
}

// The decimal step is 10^-precision and the fractional step is 2^-precision, so precision 3 gives
// 0.001 and 0.125. Passing true gives 1 for both styles.
TEST(FormatStyles, StepIsTheSmallestShownDigit) {
    auto decimal = make_object<CDecimal>();
    auto fractional = make_object<CFractional>();
    EXPECT_EQ(decimal->getStep(false, 1), 0.1);
    EXPECT_EQ(decimal->getStep(true, 1), 1.0);
    EXPECT_EQ(decimal->getStep(false, 3), 0.001);
    EXPECT_EQ(fractional->getStep(false, 3), 0.125);
    EXPECT_EQ(fractional->getStep(true, 3), 1);
    EXPECT_EQ(decimal->getName(), "decimal");
    EXPECT_EQ(fractional->getName(), "fractional");
    EXPECT_TRUE(supports<INamedObject>(fractional));
}

}  // namespace
