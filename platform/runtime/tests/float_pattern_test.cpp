/*
 * Tests format_float, which renders a double through a picture pattern. '0' forces a digit, '#'
 * shows one only when needed, '.' and ',' mark the decimal point and grouping, quoted or other
 * text is copied, and ';' splits positive, negative and zero sections. E+ or E- switches to
 * exponent form. The separators come from FormatSettings. Rounding goes half away from zero on the
 * value's shortest decimal form rather than on its binary value.
 */
#include "platform/runtime/float_pattern.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct PatternCase {
    const char* pattern;
    double in;
    const char* out;
};

// Each failure names the pattern and the input that produced it.
void expect_all(std::initializer_list<PatternCase> cases, const rt::FormatSettings& settings) {
    for (const auto& c : cases)
        EXPECT_EQ(rt::format_float(c.pattern, c.in, settings), c.out) << '"' << c.pattern << "\" " << c.in;
}

// Sets both separators explicitly, so results do not depend on FormatSettings defaults.
rt::FormatSettings point_settings() {
    rt::FormatSettings s;
    s.decimal_separator = ".";
    s.thousand_separator = ",";
    return s;
}

// 2.675 is stored just below 2.675, yet "0.00" gives 2.68 because its decimal form is rounded.
// 0.995 rounds to 1.00, and the optional '#' digits then drop to "1".
TEST(FormatFloat, RoundsTheDecimalFormHalfAwayFromZero) {
    expect_all({
                   {"0.##", 0.125, "0.13"},
                   {"0", 12.5, "13"},
                   {"0", 2.5, "3"},
                   {"0", -2.5, "-3"},
                   {"0.##", 0.285, "0.29"},  // the double is below 0.285; its decimal form is not
                   {"0.00", 2.675, "2.68"},
                   {"0.##", 1.005, "1.01"},
                   {"0.##", 0.1 + 0.2, "0.3"},
                   {"0.##", 0.995, "1"},
                   {"0.##", 99.996, "100"},
                   {"0.##", -0.005, "-0.01"},
                   {"0.#######", 0.30000000000000004, "0.3"},
               },
               point_settings());
}

// A negative value that rounds to zero drops its sign. With sections, it takes the positive
// section rather than the parenthesised one.
TEST(FormatFloat, NeverWritesMinusZero) {
    expect_all({
                   {"0.##", -0.001, "0"},
                   {"0.##", -0.0, "0"},
                   {"0", -0.4, "0"},
                   {"0.00", -0.004, "0.00"},
                   {"0.00;(0.00)", -0.004, "0.00"},  // rounds to zero: the positive section
               },
               point_settings());
}

// "#" with 0 gives an empty string, since no digit is forced. 999.95 carries to 1000.0 before
// grouping, so the separator appears. 1e20 is written with all its digits and no exponent.
TEST(FormatFloat, PlaceholdersAndGrouping) {
    expect_all({
                   {"0.##", 12.5, "12.5"},
                   {"0.##", 600, "600"},
                   {"0.##", 0.004, "0"},
                   {"0.##", 3, "3"},
                   {"0.00", 3, "3.00"},
                   {"0.0#", 3.14159, "3.14"},
                   {"0.0#", 3.1, "3.1"},
                   {"0#", 7, "07"},  // at least two digits
                   {"000", 1234, "1234"},
                   {"#", 0, ""},
                   {"#.##", 0.5, ".5"},
                   {".00", 12.5, "12.50"},  // integer digits still show without an integer placeholder
                   {"#,##0.0", 1234567.25, "1,234,567.3"},
                   {"#,##0.0", 999.95, "1,000.0"},
                   {"#,##0.0", -1234.5, "-1,234.5"},
                   {"#,##0", 12, "12"},
                   {"0.##", 1e20, "100000000000000000000"},
                   {"0.##", 1.5e-12, "0"},
               },
               point_settings());
}

// Surplus integer digits go to the leftmost placeholder: 12345 in "#-##0" gives "12-345". The sign
// goes before a literal prefix ("-x=1.50"). An empty pattern, or an empty first section, gives the
// same 15-digit general form as float_to_str.
TEST(FormatFloat, LiteralsAndSections) {
    expect_all({
                   {"0 ", 5, "5 "},
                   {"0.0 'mm'", 12.34, "12.3 mm"},
                   {"\"x=\"0.00", -1.5, "-x=1.50"},
                   {"0'.'0", 12, "1.2"},  // a quoted point is text
                   {"00-00", 1234, "12-34"},
                   {"#-##0", 5, "5"},  // a literal between unused placeholders is dropped
                   {"#-##0", 12345, "12-345"},
                   {"0.00;(0.00)", -1.5, "(1.50)"},
                   {"0.00;(0.00)", 1.5, "1.50"},
                   {"0.00;(0.00);'zero'", 0.001, "zero"},
                   {"0.00;(0.00);'zero'", -0.001, "zero"},
                   {"0.00;;'zero'", -2, "-2.00"},  // an empty negative section: the first one with "-"
                   {"0.00;'a;b'0", -2, "a;b2"},  // ";" inside quotes does not split
                   {"0.0 m.", 2, "2.0 m."},  // a second point is text
                   {"", 1.0 / 3, "0.333333333333333"},
                   {";0", 0.5, "0.5"},
               },
               point_settings());
}

TEST(FormatFloat, ExponentForms) {
    expect_all({
                   {"0.00E+00", 12345, "1.23E+04"},
                   {"0.00E+00", 0.00012345, "1.23E-04"},
                   {"0.##E-0", 12345, "1.23E4"},
                   {"0.##E-000", 0.5, "5E-001"},
                   {"0.00E+00", 9.999, "1.00E+01"},
                   {"0.00E+00", 0, "0.00E+00"},
                   {"0.0e+0", -250, "-2.5e+2"},
               },
               point_settings());
}

// NaN and infinity ignore the pattern and print as plain words.
TEST(FormatFloat, FollowsTheSettingsAndNonFiniteValues) {
    rt::FormatSettings comma;
    comma.decimal_separator = ",";
    comma.thousand_separator = ".";
    expect_all({{"#,##0.00", 1234.5, "1.234,50"}, {"0.##", 1.25, "1,25"}}, comma);
    rt::FormatSettings none;  // no thousand separator: grouping writes nothing
    expect_all({{"#,##0.0", 1234567.25, "1234567.3"}}, none);
    expect_all({{"0.##", std::numeric_limits<double>::quiet_NaN(), "NAN"},
                {"0.##", -std::numeric_limits<double>::infinity(), "-INF"}},
               none);
}

}  // namespace
