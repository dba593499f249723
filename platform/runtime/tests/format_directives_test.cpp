/*
 * Tests rt::format, which fills %-directives in a template from a list of FormatArg. The
 * directives are %s for text, %d for integers, %f for fixed-point floats, %p for pointers and %%
 * for a percent sign. Each takes an optional "n:" index, '-' for left justification, a width and a
 * precision. Bad templates, missing values or mismatched types throw EConvertError naming the
 * template.
 */
#include "platform/runtime/format_directives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/exception.h"

namespace {

TEST(Format, FillsDirectivesInOrder) {
    // A std::string also converts to FormatArg.
    const std::string owned = "owned";
    EXPECT_EQ(rt::format("X%sY%sZ", {"1", "2"}), "X1Y2Z");
    EXPECT_EQ(rt::format("%s", {owned}), "owned");
    // Unused arguments are not an error.
    EXPECT_EQ(rt::format("no directives", {"ignored"}), "no directives");
    EXPECT_EQ(rt::format("100%% %s", {"sure"}), "100% sure");
    EXPECT_EQ(rt::format("SIDE#%s{", {"1"}), "SIDE#1{");
}

TEST(Format, IndexWidthPrecision) {
    struct Case {
        const char* pattern;
        std::vector<rt::FormatArg> args;
        const char* out;
    };
    // After "%1:s", a plain "%s" takes index 2. Precision cuts text to that many characters, while
    // width only pads.
    const Case cases[] = {
        {"%1:s %0:s", {"a", "b", "c"}, "b a"},
        {"%1:s %s", {"a", "b", "c"}, "b c"},  // a plain directive continues after the indexed one
        {"%0:s%0:s", {"a"}, "aa"},
        {"[%5s]", {"a"}, "[    a]"},
        {"[%-5s]", {"a"}, "[a    ]"},
        {"[%.2s]", {"ţbc"}, "[ţb]"},  // width and precision count characters, not bytes
        {"[%4s]", {"ţbc"}, "[ ţbc]"},
        {"[%1s]", {"ţbc"}, "[ţbc]"},  // width never cuts
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.pattern, c.args), c.out) << c.pattern;
}

TEST(Format, NumbersAndPointers) {
    const rt::FormatSettings point;
    // Precision on %d pads the digits with zeros, and the sign goes in front of them: -7 with ".3"
    // gives "-007".
    EXPECT_EQ(rt::format("%.2d|%.3d|%d", {7, 7, -12}), "07|007|-12");
    EXPECT_EQ(rt::format("%.3d", {-7}), "-007");
    EXPECT_EQ(rt::format("[%4d]", {42LL}), "[  42]");
    // The double at index 0 is never used, so its type is not checked against %d.
    EXPECT_EQ(rt::format("%1:d/%2:d", {1.0, 3, 4}), "3/4");
    EXPECT_EQ(rt::format("%0:.0f %1:d/%2:d", {-1.0, -1, 4}, point), "-1 -1/4");
    // %f without a precision writes two decimals.
    EXPECT_EQ(rt::format("%f", {2.675}, point), "2.67");  // fixed text rounds 2.67499999999999982
    EXPECT_EQ(rt::format("%.0f", {12.5}, point), "13");
    rt::FormatSettings comma;
    comma.decimal_separator = ",";
    EXPECT_EQ(rt::format("%.1f", {1.25}, comma), "1,3");
    // A pointer prints as 16 uppercase hex digits, zero-padded.
    EXPECT_EQ(rt::format("%p", {reinterpret_cast<const void*>(0xABCDEF)}), "0000000000ABCDEF");
}

TEST(Format, ErrorsNameTheTemplate) {
    struct Case {
        const char* pattern;
        const char* message_part;
    } cases[] = {
        {"%s %s %s", "no value for \"%s\""},
        {"%3:s", "no value for \"%3:s\""},
        {"%d", "does not take a text"},
        {"%f", "does not take a text"},
        {"%x", "invalid directive \"%x\""},
        {"50%", "invalid directive \"%\""},
        {"%-", "invalid directive \"%-\""},
    };
    for (const auto& c : cases) {
        try {
            // Two values are given, so the third %s and index 3 have none. "%" at the end or
            // before '-' has no directive letter.
            rt::format(c.pattern, {"a", "b"});
            ADD_FAILURE() << c.pattern;
        } catch (const EConvertError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
            EXPECT_NE(message.find(c.pattern), std::string::npos) << message;
        }
    }
    // %s does not accept an integer, and %d does not accept a double.
    EXPECT_THROW(rt::format("%s", {12}), EConvertError);
    EXPECT_THROW(rt::format("%d", {1.5}), EConvertError);
}

}  // namespace
