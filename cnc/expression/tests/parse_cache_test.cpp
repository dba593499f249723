// Parsed trees are shared by every evaluation of the same text; what they remember must never
// leak from one calculator or one state of the variables into another.
#include <gtest/gtest.h>

#include <cmath>

#include "cnc/expression/calc_error_log.h"
#include "cnc/expression/parse_cache.h"
#include "calc_test_support.h"

namespace {

TEST(ParseCache, SharedTreesFollowEachCalculatorsVariables) {
    TCalcul a, b;
    a.SetVariables("pad=1\r\nx=5");
    b.SetVariables("x=7");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.CalcToFloat("x+0"), 5);
        EXPECT_EQ(b.CalcToFloat("x+0"), 7);
    }
    EXPECT_EQ(run_calc(a, "freevar(\"pad\")"), (CalcOutcome{"1", ""}));  // x moves up a line
    EXPECT_EQ(a.CalcToFloat("x+0"), 5);
    EXPECT_EQ(run_calc(a, "y+0"), (CalcOutcome{"", "Unknown variable: y"}));
    a.VariableList().assign("y", "3");
    EXPECT_EQ(run_calc(a, "y+0"), (CalcOutcome{"3", ""}));
    a.VariableList().assign("x", "6");  // a new value in the same line
    EXPECT_EQ(a.CalcToFloat("x+0"), 6);
}

TEST(ParseCache, ParseErrorsReplayExactly) {
    create_calc_error_log();
    for (int round = 0; round < 2; ++round) {
        clear_parse_cache();
        TCalcul calc;
        EXPECT_EQ(run_calc(calc, "2e+1x"), (CalcOutcome{"", "Invalid expression"}));
        EXPECT_EQ(run_calc(calc, "(1"), (CalcOutcome{"", "Invalid formula (..)"}));
        EXPECT_EQ(run_calc(calc, "(1"), (CalcOutcome{"", "Invalid formula (..)"}));
        EXPECT_EQ(run_calc(calc, "1+1"), (CalcOutcome{"2", ""}));  // the error does not stick
    }
}

TEST(ParseCache, FormulaAndSeparatorChangesAreSeen) {
    TCalcul calc;
    EXPECT_EQ(calc.CalcToFloat("2*3"), 6);
    calc.SetFormula("2*4");
    EXPECT_EQ(calc.Calc(), "8");
    EXPECT_EQ(calc.CalcToFloat("2*3"), 6);
    EXPECT_EQ(calc.Test("1+"), -1);
    EXPECT_EQ(calc.CalcToFloat("2*3"), 6);
    // An assignment's expression is parsed once per tree; it still assigns every time.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calc.CalcToFloat("n:=" + std::to_string(i) + "+1; n"), i + 1);
    EXPECT_TRUE(std::isnan(calc.CalcToFloat("t:=t+1")));  // no t yet: the nested error leaves t empty
    EXPECT_EQ(calc.CalcToFloat("t:=2"), 2);
    EXPECT_EQ(calc.CalcToFloat("t:=t+1"), 3);
}

TEST(ParseCache, LongFormulasParsedAfterOthersWereDroppedGetTheirOwnValues) {
    // Each register spans many blocks, which the next parse on the thread takes over once the
    // cache has dropped the previous one: nothing of the old nodes may show through.
    const std::string text(40, 'a');
    for (int round = 0; round < 3; ++round) {
        clear_parse_cache();
        std::string formula = "n:=" + std::to_string(round) + "; n";
        for (int i = 0; i < 5000; ++i) formula += "+length(\"" + text + "\")";
        EXPECT_EQ(run_calc(formula), (CalcOutcome{std::to_string(200000 + round), ""}));
    }
}

}  // namespace
