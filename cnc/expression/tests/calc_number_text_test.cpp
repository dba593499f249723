/*
 * These tests check how the calculator turns doubles into text and back. NumberToStr writes twelve
 * fixed decimals with trailing zeros removed. read_calc_number accepts only plain decimal text.
 * number_text_value must give the same double that writing and re-reading the text would give.
 * calc_integer moves a value slightly away from zero before truncating it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "cnc/expression/calc_number_text.h"
#include "platform/runtime/float_text.h"

namespace {

// Negative zero and values that round to zero print as "0". Large values print without an
// exponent, and non-finite values use the names NAN, INF and -INF.
TEST(NumberToStr, TwelveDecimalsWithoutTrailingZeros) {
    struct Row {
        double x;
        const char* text;
    } rows[] = {
        {3, "3"},
        {3.5, "3.5"},
        {1.0 / 3, "0.333333333333"},
        {-0.25, "-0.25"},
        {-0.0, "0"},
        {-1e-13, "0"},
        {0.0001220703125, "0.000122070313"},  // an exact tie halves away from zero
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Row& r : rows) EXPECT_EQ(NumberToStr(r.x), r.text) << r.x;
}

// Blanks around the number are allowed and a comma works as the decimal point.
TEST(ReadCalcNumber, AcceptsOnlyPlainDecimals) {
    double v = 0;
    EXPECT_TRUE(read_calc_number(" 1,5 ", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_TRUE(read_calc_number("-2e3", v));
    EXPECT_EQ(v, -2000);
    // Rejected inputs: empty text, blanks only, the non-finite names, a value overflowing to
    // infinity, a tab, a currency sign and an inner blank.
    for (const char* bad : {"", " ", "NAN", "INF", "-INF", "abc", "1e999", "1\t", "$10", "1 2"})
        EXPECT_FALSE(read_calc_number(bad, v)) << bad;
}

// The shortcut that reads a computed number back without writing its text must agree with
// writing the text and reading it, for every kind of value.
TEST(NumberTextValue, AgreesWithWritingAndReadingTheText) {
    // A fixed seed makes every run check the same 200000 values, so a failure reproduces.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        // i % 24 - 14 runs from -14 to 9, so scales span 1e-14 to 1e9.
        const double scale = std::pow(10.0, static_cast<double>(i % 24) - 14);
        double x = unit(random) * scale;
        if (i % 7 == 0) x = std::round(x * 4096) / 4096;  // exact binary fractions: ties in the 13th decimal
        // Adding 5e-13 to a value already rounded to twelve decimals puts it on a rounding tie in
        // the twelfth decimal.
        if (i % 11 == 0) x = std::round(x * 1e12) / 1e12 + 5e-13;
        std::string text = rt::format_fixed(x, 12);
        // The expected text is built independently: trailing zeros and a bare point are cut, so
        // "2.500000000000" becomes "2.5" and "3.000000000000" becomes "3".
        if (auto point = text.find('.'); point != std::string::npos) {
            auto end = text.find_last_not_of('0');
            text.erase(end == point ? point : end + 1);
        }
        // A tiny negative value formats as "-0", which NumberToStr writes as "0".
        if (text == "-0") text = "0";
        ASSERT_EQ(NumberToStr(x), text) << x;
        double fast = 0, slow = 0;
        // The shortcut must succeed for every value and match reading the written text back.
        ASSERT_TRUE(number_text_value(x, fast));
        ASSERT_TRUE(read_calc_number(text, slow));
        ASSERT_EQ(fast, slow) << x;
    }
}

// 2.99999995 moved 1e-7 away from zero is 3.00000005, which truncates to 3; 2.9 only reaches
// 2.9000001 and stays 2. NaN gives 0.
TEST(CalcInteger, MovesAwayFromZeroThenTruncates) {
    EXPECT_EQ(calc_integer(2.99999995), 3);
    EXPECT_EQ(calc_integer(-0.99999995), -1);
    EXPECT_EQ(calc_integer(2.9), 2);
    EXPECT_EQ(calc_integer(std::numeric_limits<double>::quiet_NaN()), 0);
    // Out-of-range values clamp to plus or minus INT64_MAX.
    EXPECT_EQ(calc_integer(1e300), INT64_MAX);
    EXPECT_EQ(calc_integer(-1e300), -INT64_MAX);
}

}  // namespace
