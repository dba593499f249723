/*
 * Tests float_to_str, format_fixed and int_to_str. float_to_str writes up to 15 significant digits
 * in fixed notation for magnitudes from 0.0001 up to below 1e15. Otherwise it uses a mantissa,
 * 'E', a '-' only for negative exponents and at least three exponent digits. format_fixed rounds
 * to a given number of decimals, half away from zero. Both take an explicit FormatSettings or fall
 * back to current_format_settings().
 */
#include "platform/runtime/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct TextCase {
    double in;
    const char* out;
};

// 999999999999999.9 rounds to 16 digits, 1000000000000000, so it switches to "1E015". 0.00005 is
// below 0.0001 and takes the exponent form.
TEST(FloatToStr, FifteenSignificantDigitsGeneralForm) {
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {12.5, "12.5"},
        {-3, "-3"},
        {std::tan(22.5 * 3.141592653589793 / 180), "0.414213562373095"},
        {0.0001, "0.0001"},  // smallest magnitude in fixed notation
        {0.00012345, "0.00012345"},
        {0.00005, "5E-005"},
        {0.000099999, "9.9999E-005"},
        {-1.5e-7, "-1.5E-007"},
        {1e20, "1E020"},
        {123456789012345.0, "123456789012345"},  // 15 digits, still fixed
        {999999999999999.0, "999999999999999"},
        {1e15, "1E015"},
        {999999999999999.9, "1E015"},  // rounds up into the exponent form
        {1234567890123456789.0, "1.23456789012346E018"},
        {100000000000000.5, "100000000000001"},  // a tie at the 15th digit goes away from zero
        {-100000000000000.5, "-100000000000001"},
        {1e300, "1E300"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {5e-324, "5E-324"},  // the shortest form of the smallest subnormal
        {nan, "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    const rt::FormatSettings point;
    // Each failure is labelled with the expected text.
    for (const auto& c : cases) EXPECT_EQ(rt::float_to_str(c.in, point), c.out) << c.out;
}

TEST(FloatToStr, UsesTheGivenDecimalSeparator) {
    rt::FormatSettings comma;
    comma.decimal_separator = ",";
    comma.thousand_separator = ".";
    // The general form never groups thousands, even when a thousand separator is set.
    EXPECT_EQ(rt::float_to_str(1234.5, comma), "1234,5");
    EXPECT_EQ(rt::float_to_str(1.5e-9, comma), "1,5E-009");
}

// The current settings are shared state. EXPECT_EQ does not return on failure, so the restore on
// the last line still runs.
TEST(FloatToStr, DefaultsToTheCurrentSettings) {
    rt::FormatSettings& current = rt::current_format_settings();
    const rt::FormatSettings saved = current;
    current.decimal_separator = ",";
    EXPECT_EQ(rt::float_to_str(1.5), "1,5");
    EXPECT_EQ(rt::format_fixed(1.5, 1), "1,5");
    current = saved;
}

// 1.2345 stays at 1.234 because the double lies below the tie. -0.001 rounds to zero and drops its
// sign, while -0.005 keeps it as "-0.01".
TEST(FormatFixed, RoundsTheEighteenDigitFormHalfAwayFromZero) {
    struct Case {
        double in;
        int decimals;
        const char* out;
    } cases[] = {
        {12.5, 0, "13"},
        {-12.5, 0, "-13"},
        {0.125, 2, "0.13"},
        {1.2345, 3, "1.234"},  // the double lies just below 1.2345
        {2.4999999999999996, 3, "2.500"},
        {12.5, 2, "12.50"},
        {-0.001, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {0.0, 0, "0"},
        {999.995, 2, "1000.00"},  // the double lies just above 999.995; the carry runs through
        {0.5, 0, "1"},
        {0.4, 0, "0"},
        {1e20, 1, "100000000000000000000.0"},
        {3.0, -2, "3"},  // negative precision counts as none
        {nan, 2, "NAN"},
    };
    const rt::FormatSettings point;
    for (const auto& c : cases)
        EXPECT_EQ(rt::format_fixed(c.in, c.decimals, point), c.out) << c.in << " " << c.decimals;
}

TEST(IntToStr, WritesPlainDecimal) {
    EXPECT_EQ(rt::int_to_str(0), "0");
    EXPECT_EQ(rt::int_to_str(-42), "-42");
    // The minimum int64 has no positive counterpart, so it cannot be written by negating and
    // printing the magnitude.
    EXPECT_EQ(rt::int_to_str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

}  // namespace
