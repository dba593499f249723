/*
 * Checks the number-to-text rules used for program output, under both decimal separators.
 * format_number rounds half to even at thousandths and then writes with a default pattern of at
 * most two decimals. format_export_number rounds away binary noise before the caller's pattern.
 * Thousandths texts write and read whole thousandths, and the NaN tests decide which values count
 * as missing. NaN and the infinities are written as NAN, INF and -INF everywhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/tests/decimal_separator_guard.h"
#include "cnc/model/export_numbers.h"
#include "cnc/model/millimetres.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/thousandths_text.h"
#include "cnc/model/value_tests.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/number_text.h"

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(FormatNumber, RoundsToThousandthsThenToThePattern) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {3, "3"},
        {2.5, "2.5"},
        {-1.5, "-1.5"},
        {1.2345, "1.23"},             // 1234.5 thousandths round to the even 1234
        {12.3456, "12.35"},           // 12.346 first, then two decimals
        {0.0015, "0"},                // 0.002 shows no decimal at two places
        {-0.0004, "0"},               // never "-0"
        {2147483.647, "2147483.65"},  // the last value of the 32-bit count
        {-2147483.648, "-2147483.65"},
        {5000000.125, "5000000.13"},  // beyond the count: the pattern rounds alone
        {nan_value, "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_number(c.value), c.text) << c.value;
}

TEST(FormatNumber, FollowsTheCurrentDecimalSeparatorAndTheCallersPattern) {
    DecimalSeparatorGuard comma(",");
    EXPECT_EQ(format_number(1.25), "1,25");
    EXPECT_EQ(format_number_as(1.5, "0.000"), "1,500");
    // Under "0.0" the value 2.25 becomes 2,3. The thousandths step leaves 2250 as it is, and the
    // pattern then rounds the exact half away from zero.
    EXPECT_EQ(float3_to_point3d_exp_as({1, 2.25, -3}, "0.0"), point3d_exp("1,0", "2,3", "-3,0"));
    EXPECT_EQ(float2_to_point2d_exp({0.1 + 0.2, nan_value}), point2d_exp("0,3", "NAN"));
}

TEST(FormatExportNumber, RemovesBinaryNoiseBeforeThePattern) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {0.1 + 0.2, "0.#################", "0.3"},
        {2.5, "0", "3"},  // halves away from zero in the pattern
        {-2.5, "0", "-3"},
        {1.23456789, "0.000", "1.235"},
        {1e20, "0", "100000000000000000000"},  // beyond 64 bits: no first step, no clamping
        {-1e20, "0", "-100000000000000000000"},
        {nan_value, "0.00", "NAN"},
        {inf, "0.00", "INF"},
        {-inf, "0", "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_export_number(c.value, c.pattern), c.text) << c.value;
}

// The schemes' plain patterns take a shorter road than other patterns: both must give the
// same texts, halves, "-0", long patterns and the separator included.
TEST(FormatExportNumber, PlainPatternsWriteWhatTheGeneralPatternWrites) {
    const char* const patterns[] = {"0", "0.", "0.#", "0.##", "0.###", "0.0##", "0.00", "0.000",
                                    "0.#0#", "0.#######", "0.#########", "0.0000000000"};
    std::vector<double> values = {0, -0.0, 0.5, -0.5, 1.0005, -1.0005, 0.125, 2.675, 1e-7, -4e-8,
                                  5e-8, 123456.7891235, 99999999.99999995, -99999999.9999999};
    std::uint64_t seed = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // seed >> 11 keeps the top 53 bits, which a double holds exactly, and 9007199254740992 is
        // 2^53.
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;  // [0, 1)
        // Centring at zero and scaling by 10^(seed % 12 - 3) spreads magnitudes from 0.0005 up to
        // 5e7 with both signs. For example, seed % 12 = 5 gives a factor of 100 and values within
        // ±50.
        const double value = (unit - 0.5) * std::pow(10.0, static_cast<int>(seed % 12) - 3);
        values.push_back(value);
        values.push_back(std::round(value * 2000) / 2000);  // halves at three decimals
    }
    for (const char* separator : {".", ","}) {
        DecimalSeparatorGuard guard(separator);
        for (const char* pattern : patterns)
            for (const double value : values) {
                // The reference first rounds half to even at seven decimals and only then lets the
                // general pattern code write the result. The plain-pattern road must match this
                // two-step rule for every value, pattern and separator.
                const double rounded = static_cast<double>(rt::round_half_even(value * 1e7)) / 1e7;
                ASSERT_EQ(format_export_number(value, pattern), rt::format_float(pattern, rounded))
                    << pattern << " " << value;
            }
    }
}

TEST(FormatExportNumber, RoundByFormatReadsTheWrittenTextBack) {
    DecimalSeparatorGuard comma(",");
    // Under a comma the written "1,23" is read back with the same separator, giving a double equal
    // to the literal 1.23.
    EXPECT_EQ(round_by_format(1.23456, "0.00"), 1.23);
    EXPECT_EQ(round_by_format(2.5, "0"), 3);
    EXPECT_TRUE(std::isnan(round_by_format(nan_value, "0.00")));
    // The quoted unit ends up in the written text, which cannot be read back as a number, so the
    // call throws.
    EXPECT_THROW(round_by_format(1, "0 'mm'"), EConvertError);
    // Metres are scaled by 1000 before the pattern, so 0.0123456 m is 12.3456 mm, written as 12.3.
    EXPECT_DOUBLE_EQ(m_to_mm_by_format(0.0123456, "0.0"), 12.3);
}

TEST(FormatExportNumber, CalcExportNumberEvaluatesTheFormula) {
    // An empty formula gives 0, and an unfinished one gives NAN rather than throwing.
    EXPECT_EQ(calc_export_number("", "0.000"), "0");
    EXPECT_EQ(calc_export_number("2*3.25", "0.0"), "6.5");
    EXPECT_EQ(calc_export_number("1+", "0.0"), "NAN");
}

TEST(ThousandthsText, RoundsHalvesToEvenAndReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.2345, "1234"}, {-0.5, "-500"},  {0.0005, "0"},        {0.0015, "2"},       {-0.0004, "0"},
        {1e17, "100000000000000000000"},   {nan_value, "NAN"},   {-inf, "-INF"},
    };
    // Halves go to the even thousandth: 0.0005 is 0.5 thousandths and gives 0, while 0.0015 is 1.5
    // and gives 2. The value 1e17 becomes 1e20 thousandths, written in full with no clamping.
    for (const Case& c : cases) EXPECT_EQ(to_thousandths_text(c.value), c.text) << c.value;

    const float3 p{1.5, -0.25, 1234.567};
    EXPECT_EQ(float3_to_thousandths_exp(p), point3d_exp("1500", "-250", "1234567"));
    // The round trip must give the very same coordinates, not merely close ones.
    EXPECT_EQ(thousandths_exp_to_float3(float3_to_thousandths_exp(p)), p);
    EXPECT_TRUE(std::isnan(from_thousandths_text(to_thousandths_text(nan_value))));
    EXPECT_THROW(from_thousandths_text("12mm"), EConvertError);
}

TEST(ValueTests, OnlyNanCountsAsNoValue) {
    EXPECT_FALSE(float2_has_nan({inf, -inf}));
    EXPECT_TRUE(float2_has_nan({0, nan_value}));
    EXPECT_TRUE(float3_has_nan({0, 0, nan_value}));
    EXPECT_FALSE(float3_has_nan({1, 2, inf}));
    // The integer taken as no value is -2147483647, one above the smallest 32-bit int, which
    // itself counts as a value.
    EXPECT_TRUE(is_nan_int(-2147483647));
    EXPECT_FALSE(is_nan_int(-2147483647 - 1));
}

}  // namespace
