#include "base/unit_expression_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/conversion_manager.h"

namespace {

constexpr double mm = 0.001, cm = 0.01, m = 1.0, in = 0.0254;

ComPtr<IFormatUnits> unit(const std::string& name) {
    ComPtr<IFormatUnits> u;
    DefaultConversionManager()->getUnitsList()->find(name, u);
    return u;
}

// Parses with bare numbers in millimetres; NaN marks a failed parse.
double parse_mm(const std::string& text) {
    double value = std::numeric_limits<double>::quiet_NaN();
    CConversionParser parser(unit("mm"));
    return parser.parse(text, value) ? value : std::numeric_limits<double>::quiet_NaN();
}

std::string repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

struct Valid {
    const char* text;
    double expected;  // metres
};

TEST(UnitExpressionParser, ReadsTypedLengths) {
    const Valid cases[] = {
        {"12", 12 * mm}, {"12 mm", 12 * mm}, {"12mm", 12 * mm}, {"12 MM", 12 * mm},
        {"12,5", 12.5 * mm}, {"12.5", 12.5 * mm}, {"1.5e1 mm", 15 * mm}, {"1E+3mm", 1000 * mm},
        {"", 0}, {"   ", 0},
        // fractions: juxtaposition is a sum
        {"1 1/2 in", 1.5 * in}, {"1 1/2\"", 1.5 * in}, {"-1 -1/4 in", -1.25 * in}, {"2 1/2", 2.5 * mm},
        // the last group alone counts
        {"5' 3\"", 3 * in}, {"1 m 20 cm", 20 * cm}, {"1 m 20", 20 * mm}, {"20 1 m", 21 * m},
        {"3 + 4 mm", 7 * mm}, {"(1+2) cm", 3 * cm},
        // a new term takes what binds to it; the sum is formed before a leading operator applies
        {"-3 4", -7 * mm}, {"3 -4", -1 * mm}, {"2(3)", 5 * mm}, {"2*3 4", 14 * mm}, {"5-2 1", 2 * mm},
        {"6/2 1", 2 * mm}, {"-2 3 * 4", -14 * mm}, {"1 - 2 * 3", -5 * mm}, {"7 - -2", 9 * mm},
        {"1 2*3", 7 * mm}, {"(3+4)*2 cm", 14 * cm},
        // unknown unit names count as the parser's unit
        {"2 km", 2 * mm}, {"5 in\"", 5 * mm},
        // carriage returns are invisible
        {"12\r", 12 * mm}, {"1\r2", 12 * mm},
    };
    for (const Valid& c : cases) EXPECT_EQ(parse_mm(c.text), c.expected) << "\"" << c.text << "\"";
}

TEST(UnitExpressionParser, RefusesInvalidTexts) {
    const std::string cases[] = {
        "m", "2 sq in", "3 m m", ".5", "1.", "1,5,5", "(2", "2)", "3 cm + 4 mm", "(3 cm)",
        "1\t2", "\t", "12\n", "1 \n 2", "12 \xE2\x82\xAC", std::string("12\0 mm", 6),
        // a division by zero or a number beyond the double range is no length
        "1/0", "0/0", "-1/0 mm", "1/0 mm 5", "1/(2-2)", "1e400", "1e308*10", "1e308 mm 1e308*10",
    };
    for (const std::string& text : cases) {
        double value = 42;
        EXPECT_FALSE(CConversionParser(unit("mm")).parse(text, value)) << "\"" << text << "\"";
        EXPECT_EQ(value, 42) << "value changed by the failed parse of \"" << text << "\"";
    }
}

TEST(UnitExpressionParser, TokensOf2048CharactersAreInvalid) {
    EXPECT_EQ(parse_mm("1 " + std::string(2047, 'a')), 1 * mm);  // an unknown unit name
    EXPECT_TRUE(std::isnan(parse_mm("1 " + std::string(2048, 'a'))));
    EXPECT_TRUE(std::isnan(parse_mm(std::string(2048, '1'))));
    EXPECT_TRUE(std::isnan(parse_mm(std::string(400, '1'))));  // beyond the double range
}

TEST(UnitExpressionParser, StackHoldsAtMost1024Entries) {
    EXPECT_EQ(parse_mm(repeat("1 ", 1022)), 1022 * mm);
    EXPECT_TRUE(std::isnan(parse_mm(repeat("1 ", 1023))));
    EXPECT_EQ(parse_mm(repeat("(", 1020) + "1" + repeat(")", 1020)), 1 * mm);
    EXPECT_TRUE(std::isnan(parse_mm(repeat("(", 1021) + "1" + repeat(")", 1021))));
}

TEST(UnitExpressionParser, WithoutUnitNumbersComeBackUnconverted) {
    for (const char* text : {"12 cm", "12", "12 in"}) {
        double value = 0;
        EXPECT_TRUE(CConversionParser(nullptr).parse(text, value)) << text;
        EXPECT_EQ(value, 12) << text;
    }
}

}  // namespace
