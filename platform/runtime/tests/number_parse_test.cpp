/*
 * Checks the text-to-number parsers: integers in decimal or with a "$" or "0x" hex prefix, and
 * floats with a decimal separator that the caller chooses, which may be several bytes long. The
 * try_ forms report failure through their result and leave the output as it was. The plain forms
 * throw EConvertError with the quoted text in the message, and the _def forms return the given
 * default.
 */
#include "platform/runtime/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/runtime/exception.h"

namespace {

// Turns the bool-plus-output form into an optional, so a case table can list each failure as
// nullopt.
std::optional<std::int64_t> parse_int(const char* text) {
    std::int64_t v = 0;
    if (!rt::try_str_to_int(text, v)) return std::nullopt;
    return v;
}

// Same for floats; the separator goes in as a string_view, so a case can give one of several
// bytes.
std::optional<double> parse_float(const char* text, const char* separator = ".") {
    double v = 0;
    if (!rt::try_str_to_float(text, v, std::string_view(separator))) return std::nullopt;
    return v;
}

// Blanks around the number are skipped but blanks inside it fail. Hex takes up to 16 significant
// digits and wraps into a signed value, so "$FFFFFFFFFFFFFFFF" gives -1 while a 17th significant
// digit fails. Decimal text beyond the int64 range fails.
TEST(StrToInt, DecimalAndHexForms) {
    struct Case {
        const char* in;
        std::optional<std::int64_t> out;
    } cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"  12\t", 12},
        {"007", 7},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1F", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", 4294967295},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"$00000000000000001", 1},  // leading zeros do not count against the 16 digits
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"$1FFFFFFFFFFFFFFFF", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"$G", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_int(c.in), c.out) << '"' << c.in << '"';
}

TEST(StrToInt, StrictAndDefaultForms) {
    EXPECT_EQ(rt::str_to_int("$1F"), 31);
    EXPECT_THROW(rt::str_to_int("abc"), EConvertError);
    EXPECT_EQ(rt::str_to_int_def("abc", -5), -5);
    EXPECT_EQ(rt::str_to_int_def("0x10", -5), 16);
}

// Only the given separator counts as the decimal point, and there is no grouping. An exponent
// needs digits, an overflow fails, and an underflow gives zero that keeps its sign.
TEST(StrToFloat, ReadsWithTheGivenSeparator) {
    struct Case {
        const char* in;
        const char* separator;
        std::optional<double> out;
    } cases[] = {
        {"12.5", ".", 12.5},
        {"  -12.5 ", ".", -12.5},
        {"+3", ".", 3.0},
        {".5", ".", 0.5},
        {"5.", ".", 5.0},
        {"1.5e3", ".", 1500.0},
        {"1.5E-3", ".", 0.0015},
        {"2e+2", ".", 200.0},
        {"12,5", ",", 12.5},
        {"12.5", ",", std::nullopt},  // the point is not the separator here
        {"12,5", ".", std::nullopt},
        {"1,000.5", ".", std::nullopt},  // no grouping
        {"1.2.3", ".", std::nullopt},
        {"", ".", std::nullopt},
        {".", ".", std::nullopt},
        {"-", ".", std::nullopt},
        {"e5", ".", std::nullopt},
        {"1e", ".", std::nullopt},
        {"1e+", ".", std::nullopt},
        {"0x10", ".", std::nullopt},
        {"1 000", ".", std::nullopt},
        {"infinity", ".", std::nullopt},
        {"1e400", ".", std::nullopt},  // beyond the double range
        {"-1e-400", ".", -0.0},       // below it: zero
        {"0.0000001e-400", ".", 0.0},
        {"4.9e-324", ".", 4.9e-324},
        {"0.1", ".", 0.1},
        {"0.30000000000000004", ".", 0.30000000000000004},
        {"12<>5", "<>", 12.5},  // a separator of several bytes
    };
    for (const auto& c : cases) EXPECT_EQ(parse_float(c.in, c.separator), c.out) << '"' << c.in << '"';
}

// NAN and INF are read in either case and with a sign, although the table shows that "infinity"
// fails.
TEST(StrToFloat, NonFiniteWordsRoundTrip) {
    EXPECT_TRUE(std::isnan(*parse_float("NAN")));
    EXPECT_TRUE(std::isnan(*parse_float("nan")));
    EXPECT_EQ(*parse_float("INF"), INFINITY);
    EXPECT_EQ(*parse_float(" -INF"), -INFINITY);
}

// FormatSettings carries the separator for the plain and _def forms; the try_ form here takes a
// single char.
TEST(StrToFloat, SettingsAndErrors) {
    rt::FormatSettings comma;
    comma.decimal_separator = ",";
    EXPECT_EQ(rt::str_to_float("1,25", comma), 1.25);
    EXPECT_THROW(rt::str_to_float("1.25", comma), EConvertError);
    EXPECT_EQ(rt::str_to_float_def("x", 7.5, comma), 7.5);
    double v = 0;
    EXPECT_TRUE(rt::try_str_to_float("2.5", v, '.'));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(rt::try_str_to_float("abc", v, '.'));
    EXPECT_EQ(v, 2.5);  // untouched on failure
    try {
        rt::str_to_float("abc", comma);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("\"abc\""), std::string::npos);
    }
}

}  // namespace
