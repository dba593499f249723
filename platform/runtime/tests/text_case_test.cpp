#include "platform/runtime/text_case.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

int sign(int n) { return (n > 0) - (n < 0); }

// ASCII runs are compared byte for byte, anything else by decoded code points: a text may switch
// between the two at any place, on either side, and a non-ASCII letter may fold to an ASCII one.
TEST(TextCase, ComparesIgnoringCaseAcrossAsciiAndOtherCodePoints) {
    struct Case {
        std::string_view a, b;
        int order;
    } cases[] = {
        {"Raster", "rASTER", 0},
        {"LPX", "lpx", 0},
        {"abc", "abd", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"abc", "AB", 1},
        {"", "", 0},
        {"", "a", -1},
        {"_tool_", "_TOOL_", 0},
        {"[", "a", -1},                          // '[' sits between 'Z' and 'a'
        {"\xC5\x81\xC3\xB3" "dz", "\xC5\x82\xC3\x93" "DZ", 0},  // "Łódz" = "łÓDZ"
        {"x\xC5\x81", "X\xC5\x82", 0},           // ASCII, then a two-byte letter
        {"\xE2\x84\xAA" "elvin", "kELVIN", 0},   // the Kelvin sign folds to "k"
        {"kelvin", "\xE2\x84\xAA" "ELVIN", 0},
        {"a", "\xC4\x85", -1},                   // "a" < "ą"
        {"\xC4\x85", "b", 1},
        {"\xC4\x85x", "\xC4\x84X", 0},           // "ąx" = "ĄX"
        {"a\xFF", "A\xFF", 0},                   // a malformed byte on both sides
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(rt::compare_ignoring_case(c.a, c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(sign(rt::compare_ignoring_case(c.b, c.a)), -c.order) << c.b << " / " << c.a;
        EXPECT_EQ(rt::equal_ignoring_case(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
}

}  // namespace
