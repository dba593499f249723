/*
 * These tests cover the variable list, which holds "name=value" lines. Lines may end in CRLF, LF
 * or CR, and lookup ignores case, including for non-ASCII letters. Assigning and removing must
 * keep the line order and the name index in step.
 */
#include <gtest/gtest.h>

#include <string>

#include "cnc/expression/calc_variables.h"

namespace {

TEST(CalcVariables, FirstLineOfANameWinsWithoutRegardToCase) {
    CalcVariables v;
    // Mixed breaks give six lines. "plain" counts as a line but has no name, and "=5" names the
    // empty text.
    v.set_text("A=1\r\na=2\nŁ=3\rł=4\r\nplain\r\n=5");
    EXPECT_EQ(v.count(), 6u);
    EXPECT_EQ(v.line(v.find("a")).value(), "1");
    EXPECT_EQ(v.line(v.find("ł")).value(), "3");
    EXPECT_EQ(v.find("plain"), -1);  // a line without "=" has no name
    // The empty name is found like any other.
    EXPECT_EQ(v.line(v.find("")).value(), "5");
    v.assign("A", "9");  // replaces the first line, keeps the order
    // Writing the text back ends every line with CRLF, including the last.
    EXPECT_EQ(v.text(), "A=9\r\na=2\r\nŁ=3\r\nł=4\r\nplain\r\n=5\r\n");
    EXPECT_TRUE(v.remove("a"));
    EXPECT_EQ(v.line(v.find("A")).value(), "2");  // the next line of the name takes over
    EXPECT_FALSE(v.remove("zz"));
}

// Names are removed using a different case than they were assigned with; the index must still find
// every odd name afterwards.
TEST(CalcVariables, IndexHoldsWhileLinesGrowAndShrink) {
    CalcVariables v;
    for (int i = 0; i < 1000; ++i) v.assign("Var" + std::to_string(i), std::to_string(i));
    // Removing every even name leaves only the odd ones.
    for (int i = 0; i < 1000; i += 2) ASSERT_TRUE(v.remove("VAR" + std::to_string(i)));
    for (int i = 0; i < 1000; ++i) {
        const int found = v.find("var" + std::to_string(i));
        if (i % 2 == 0) EXPECT_EQ(found, -1);
        else ASSERT_EQ(v.line(found).value(), std::to_string(i));
    }
    // Removals shift the lines, so the first remaining line is Var1.
    EXPECT_EQ(v.line(0).name, "Var1");
}

TEST(CalcVariables, ValuesReadAsStringsOrNumbers) {
    CalcVariables v;
    // A value whose first non-blank character is a quote is a string, and text() drops the quotes
    // even when no closing one follows. An empty value also counts as a string. A number keeps its
    // leading blank.
    v.set_text("s= \"abc\"\r\nt=\"open\r\ne=\r\nn= 12");
    EXPECT_EQ(v.line(0).kind, ck_string);
    EXPECT_EQ(v.line(0).text(), "abc");
    EXPECT_EQ(v.line(1).text(), "open");
    EXPECT_EQ(v.line(2).kind, ck_string);
    EXPECT_EQ(v.line(3).kind, ck_number);
    EXPECT_EQ(v.line(3).text(), " 12");
    // Assigned values longer than 65000 characters are cut to 65000.
    v.assign("long", std::string(70000, 'x'));
    EXPECT_EQ(v.line(4).text().size(), 65000u);
}

}  // namespace
