/*
 * Checks the fixed tables that map model enums to codes and texts and back, the quoting and
 * formatting of console label lines, and lookups in string lists. Out-of-range values fall back to
 * an empty text or to the first enum value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/tests/decimal_separator_guard.h"
#include "cnc/model/console_texts.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/text_lists.h"

namespace {

TEST(EnumTexts, CodesOfCorrectionInsertModeAndSpeed) {
    EXPECT_EQ(correction_insert_code(corrRight, imLength), "23");
    EXPECT_EQ(correction_insert_code(corrLeft, imLengthAndSave), "13");
    EXPECT_EQ(correction_insert_code(corrCentral, imDepth), "0");
    EXPECT_EQ(speed_immersion_code(si0), "");
    EXPECT_EQ(speed_immersion_code(siFFF), "FFF");
    EXPECT_EQ(side_text(Side5), "Back");
    // A side outside the table gives an empty text.
    EXPECT_EQ(side_text(static_cast<TSide>(6)), "");
    EXPECT_EQ(corner_text(aLT), "LT");
    EXPECT_EQ(correction_text(corrLeft), "Left");
    EXPECT_EQ(bool_code_or_empty(false), "");
}

TEST(EnumTexts, WorkTypeTextReadsBackWhatItWrites) {
    for (TToolType t : {ttUndefined, ttDrill, ttCut, ttMilling})
        EXPECT_EQ(work_type_from_text(work_type_text(t)), t) << work_type_text(t);
    EXPECT_EQ(work_type_from_text("drill"), ttDrill);
    // Lookup ignores letter case but not surrounding spaces.
    EXPECT_EQ(work_type_from_text("Drill "), ttUndefined);
}

TEST(EnumTexts, CodesAndTagsOutsideTheTablesGiveTheFirstValue) {
    EXPECT_EQ(tool_type_from_code("3"), ttMilling);
    // Codes compare as text, so "01" does not match.
    EXPECT_EQ(tool_type_from_code("01"), ttUndefined);
    EXPECT_EQ(tool_type_from_code("4"), ttUndefined);
    EXPECT_EQ(side_from_tag(5), Side5);
    // Tags outside the table, either above or below it, fall back to the first value.
    EXPECT_EQ(side_from_tag(6), Side0);
    EXPECT_EQ(side_from_tag(-1), Side0);
    EXPECT_EQ(corner_from_tag(3), aLT);
    EXPECT_EQ(corner_from_tag(4), aLB);
}

TEST(ConsoleTexts, QuoteValueShowsNumbersAsFormatted) {
    // The guard sets "," as the decimal separator for this test only.
    DecimalSeparatorGuard comma(",");
    EXPECT_EQ(quote_value("10,000"), "'10'");
    // Numbers are rounded to two decimals and trailing zeros are dropped: 10,000 shows as 10 and
    // 2,3456 as 2,35.
    EXPECT_EQ(quote_value("2,3456"), "'2,35'");
    EXPECT_EQ(quote_value("2.5"), "'2.5'");  // not a number under ","
    EXPECT_EQ(quote_value("LPZ-2"), "'LPZ-2'");
    EXPECT_EQ(quote_value(""), "''");
}

TEST(ConsoleTexts, LabelLinesJoinExpressionAndValue) {
    EXPECT_EQ(label_expr_number("Depth: ", "LPZ", 18), "Depth: 'LPZ'=18");
    EXPECT_EQ(label_expr_yes_no("Through: ", "1", true), "Through: '1'='Yes'");
    EXPECT_EQ(label_expr_integer("N: ", "a", 7), "N: 'a'=7");
    EXPECT_EQ(label_point3d("P: ", point3d_exp("LPX/2", "10.000", ""), {300, 10, std::nan("")}),
              "P: ('LPX/2';'10';'')=(300;10;NAN)");
    EXPECT_EQ(label_point2d("S: ", point2d_exp("1", "b"), {1, 2.345}), "S: ('1';'b')=(1;2.35)");
    EXPECT_EQ(label_correction("C: ", corrRight), "C: 'Right'");
    EXPECT_EQ(label_side("Side: ", Side2), "Side: 'Down'");
    EXPECT_EQ(label_speed_immersion("V: ", si0), "V: ''");
    EXPECT_EQ(label_float2("E: ", {0.5, -1}), "E: (0.5;-1)");
}

TEST(TextLists, IndexOfComparesLetterCase) {
    const std::vector<std::string> list{"ABC", "abc", "abc"};
    // The first exact match wins: index 1, not 2.
    EXPECT_EQ(strings_index_of("abc", list), 1);
    EXPECT_EQ(strings_index_of("Abc", list), -1);
    EXPECT_EQ(strings_index_of("abc", std::vector<std::string>{"ABC"}), -1);
}

}  // namespace
