// Operators, values and their kinds, variables, assignments, eval and the public operations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cnc/expression/calc_error_log.h"
#include "calc_test_support.h"
#include "platform/runtime/format_settings.h"

namespace {

TEST(CalcEvaluation, EveryIntermediateIsATextWithTwelveDecimals) {
    const CalcCase cases[] = {
        {"3/2", "1.5"},
        {"2/3*3", "2.000000000001"},
        {"1/3", "0.333333333333"},
        {"-1/4", "-0.25"},
        {"0.1+0.2", "0.3"},
        {"1/3*3=1", "0"},
        {"1e-13", "1e-13"},  // a literal keeps its written text
        {"1e-13+0", "0"},
        {"-1e-13*1", "0"},   // no "-0"
        {"123456789.123456789*1", "123456789.123456791"},  // 18 significant digits of the double
        {"2^0.5", "1.414213562373"},
        {"(-8)^0.5", "NAN"},
        {"0^(-1)", "INF"},
        {"5/0", "0"},
        {"5/0.000000001", "0"},
        {"5 div 0", "0"},
        {"-7 div 2", "-3"},
        {"-7 mod 2", "-1"},
        {"7 mod (-2)", "1"},
        {"2.99999995 div 1", "3"},
        {"5 mod 0", "", "invalid formule"},
        {"sqrt(-1)+1", "", "Error, convert to numeric value:NAN"},
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula), (CalcOutcome{c.result, c.error})) << c.formula;
}

TEST(CalcEvaluation, LogicAndComparison) {
    const CalcCase cases[] = {
        {"1 = 1.0", "0"},
        {"1 <= 1.0", "1"},
        {"1 <> 1.0", "1"},
        {"\"a\" = \"a\"", "1"},
        {"\"a\" = \"A\"", "0"},
        {"2 > 10", "0"},
        {"\"2\" > \"10\"", "0"},         // both read as numbers
        {"\"abc\" < \"abd\"", "1"},      // not numbers: the texts compare
        {"\"apple\" < \"Banana\"", "1"},
        {"\"abc\" < \"Abc\"", "1"},      // equal but for case: lower case first
        {"\"b\" >= \"b\"", "1"},
        {"0.5 and 1", "0"},
        {"1 and 0.99", "0"},
        {"2 and 1", "1"},
        {"0 or 1", "1"},
        {"0.9 or 0.9", "0"},
        {"0 and x", "0"},                // the right operand is not evaluated
        {"1 or x", "1"},
        {"x < 1", "", "Unknown variable: x"},
        {"abc like \"a%\"", "", "Unknown variable: abc"},
        // like and wildcard keep the kind guessed from the formula: a string here.
        {"\"abc\" like \"a%\"", "\"1\""},
        {"\"abc\" like \"A_C\"", "\"1\""},
        {"\"abc\" like \"a_\"", "\"0\""},
        {"\"a*c\" wildcard \"a[*]c\"", "\"1\""},
        {"\"abc\" wildcard \"a[!b]c\"", "\"0\""},
        {"\"abc\" wildcard \"[a-c]*\"", "\"1\""},
        {"\"ŁÓDŹ\" like \"łódź\"", "\"1\""},
        {"\"50%\" like \"50%\"", "\"1\""},
        {"logic(\"abc\" like \"a%\")", "1"},
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula), (CalcOutcome{c.result, c.error})) << c.formula;
}

TEST(CalcEvaluation, TextFallbackOfComparisonsLeavesTheConversionInTheLog) {
    create_calc_error_log();
    EXPECT_EQ(run_calc("\"abc\" < \"abd\""), (CalcOutcome{"1", ""}));
    EXPECT_GE(CalcErrorLog()->index_of("Error, convert to numeric value:abc"), 0);
}

// A chain a<b>c<d... gives what taking its comparisons one at a time gives, each operand read
// once: reading the left side again for the text comparison doubled the time at every step.
TEST(CalcEvaluation, LongComparisonChainsTakeEachComparisonOnce) {
    const char* const variable_sets[] = {
        "H=\"b\"\r\nF=\"a\"\r\nF7=\"c\"\r\n",  // every step compares texts
        "H=2\r\nF=3\r\nF7=4\r\n",
        "H=2\r\nF=\"a\"\r\nF7=4\r\n",
    };
    for (const char* variables : variable_sets) {
        for (int repeats : {3, 400}) {
            std::string chain = "7", value = "7";
            for (int i = 0; i < repeats; ++i) {
                for (const char* step : {">H", "<F", "<F7"}) {
                    chain += step;
                    value = run_calc(value + step, variables).result;
                }
            }
            EXPECT_EQ(run_calc(chain, variables), (CalcOutcome{value, ""})) << variables << repeats;
        }
    }
    std::string unknown = "1";
    for (int i = 2; i < 800; ++i) unknown += ">H<F" + std::to_string(i);
    EXPECT_EQ(run_calc(unknown), (CalcOutcome{"", "Unknown variable: H"}));
}

TEST(CalcEvaluation, AnAssignmentComparedAsTextRunsOnce) {
    TCalcul calc;
    calc.SetVariables("s=\"x\"");
    run_calc(calc, "1 < s:=s|\"a\"");
    EXPECT_EQ(calc.Variables(), "s=\"xa\"\r\n");
}

TEST(CalcEvaluation, SetMembership) {
    const CalcCase cases[] = {
        {"2 in [1, 2.0, 3]", "1"},
        {"4 in [1,2]", "0"},
        {"2.0 in [1,2]", "1"},
        {"2.00 in [2]", "1"},
        {"20 in [2.0]", "0"},
        {"\"b\" in [\"a\", \"b\"]", "1"},
        {"\"c\" in [\"a\", \"b\"]", "0"},
        {"4 in 5", "", "Invalid parameter for operation in [..]"},
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula), (CalcOutcome{c.result, c.error})) << c.formula;
}

TEST(CalcEvaluation, VariablesKindsAndResultKind) {
    const std::string vars =
        "n=12.5\r\ns=\"text\"\r\nq=  \"open\r\ne=\r\nw=abc\r\nN=99\r\nnoline\r\nc=1,5";
    const CalcCase cases[] = {
        {"n*2", "25"},
        {"N", "12.5"},  // the first line of a name wins, whatever its case
        {"s", "\"text\""},
        {"q", "\"open\""},
        {"e", "\"\""},
        {"w", "abc"},
        {"w+1", "", "Error, convert to numeric value:abc"},
        {"c*2", "3"},  // numbers read from texts accept ","
        {"s|\"!\"", "\"text!\""},
        {"n|\"\"", "\"12.5\""},
        {"\"x\";n", "\"12.5\""},  // ";" keeps the kind guessed from the formula
        {"noline", "", "Unknown variable: noline"},
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula, vars), (CalcOutcome{c.result, c.error})) << c.formula;
}

TEST(CalcEvaluation, AssignmentsChangeTheCallersVariables) {
    TCalcul calc;
    calc.SetVariables("a=1\r\nb=2");
    EXPECT_EQ(run_calc(calc, "x:=5;x*2"), (CalcOutcome{"10", ""}));
    EXPECT_EQ(run_calc(calc, "a:=a+10"), (CalcOutcome{"11", ""}));
    EXPECT_EQ(run_calc(calc, "t:=\"hi\""), (CalcOutcome{"\"hi\"", ""}));
    EXPECT_EQ(calc.ResultType(), ck_string);
    EXPECT_EQ(run_calc(calc, "t|\"!\""), (CalcOutcome{"\"hi!\"", ""}));
    EXPECT_EQ(calc.Variables(), "a=11\r\nb=2\r\nx=5\r\nt=\"hi\"\r\n");
    // A failing assignment stores an empty value; its error stays with the nested calculation
    // but reaches the log.
    create_calc_error_log();
    EXPECT_EQ(run_calc(calc, "b:=zz+1"), (CalcOutcome{"", ""}));
    EXPECT_EQ(run_calc(calc, "b"), (CalcOutcome{"\"\"", ""}));
    EXPECT_GE(CalcErrorLog()->index_of("Unknown variable: zz"), 0);
}

TEST(CalcEvaluation, AssignedNumbersReadAsTheirText) {
    TCalcul calc;
    const CalcCase cases[] = {
        {"a:=1/3", "0.333333333333"},
        {"a|\"\"", "\"0.333333333333\""},
        {"a = 0.333333333333", "1"},  // texts compared
        {"a*3", "0.999999999999"},    // the text's number, not the quotient's
        {"eval(\"a|\"\"!\"\"\")", "\"0.333333333333!\""},
        {"b:=0.1+0.2; b = 0.3", "1"},
        {"c:=-1e-13*1; c|\"\"", "\"0\""},
        {"d:=2^0.5; length(d)", "14"},
        {"e:=sqrt(-1)", "NAN"},  // no number: stored as its text
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(calc, c.formula), (CalcOutcome{c.result, c.error})) << c.formula;
    EXPECT_EQ(calc.Variables(), "a=0.333333333333\r\nb=0.3\r\nc=0\r\nd=1.414213562373\r\ne=NAN\r\n");
}

TEST(CalcEvaluation, AssignmentsThatDoNotRunLeaveNothingBehind) {
    TCalcul calc;
    EXPECT_EQ(run_calc(calc, "0 and x:=5"), (CalcOutcome{"0", ""}));
    EXPECT_EQ(run_calc(calc, "x:=7; x"), (CalcOutcome{"7", ""}));
    EXPECT_EQ(run_calc(calc, "1+ y:=3; ?"), (CalcOutcome{"", "? operand "}));
    EXPECT_EQ(calc.Variables(), "x=7\r\n");
    EXPECT_EQ(run_calc(calc, "y:=4; y"), (CalcOutcome{"4", ""}));
}

TEST(CalcEvaluation, EvalRunsOnACopyOfTheVariables) {
    TCalcul calc;
    calc.SetVariables("f=\"a*2\"\r\na=3\r\nloop=\"eval(loop)\"");
    EXPECT_EQ(run_calc(calc, "eval(f)"), (CalcOutcome{"6", ""}));
    EXPECT_EQ(run_calc(calc, "eval(\"[ 1+1 ]\")"), (CalcOutcome{"2", ""}));
    EXPECT_EQ(run_calc(calc, "eval(\"a:=100\")+a"), (CalcOutcome{"103", ""}));
    EXPECT_EQ(run_calc(calc, "eval(\"\"\"s\"\"\")"), (CalcOutcome{"\"s\"", ""}));
    // The error stays inside; the caller goes on with an empty text.
    EXPECT_EQ(run_calc(calc, "eval(\"1+\")|\"x\""), (CalcOutcome{"\"x\"", ""}));
    // Self-reference ends with an error instead of exhausting the stack.
    EXPECT_EQ(run_calc(calc, "eval(loop)"), (CalcOutcome{"", ""}));
}

TEST(CalcEvaluation, FirstErrorWinsAndReachesTheLog) {
    create_calc_error_log();
    EXPECT_EQ(run_calc("p+q"), (CalcOutcome{"", "Unknown variable: p"}));
    EXPECT_GE(CalcErrorLog()->index_of("Unknown variable: p"), 0);
    EXPECT_LT(CalcErrorLog()->index_of("Unknown variable: q"), 0);
}

TEST(CalcToFloat, ReadsTheResultUnderTheCurrentSeparator) {
    TCalcul calc;
    calc.SetVariables("x=2\r\ns=\"5\"\r\nc=1,5");
    struct Row {
        const char* formula;
        double value;  // NaN: no number
    } rows[] = {
        {"2,5*2", 5},
        {"x/4", 0.5},
        {"maxval(1,2)", 1.2},  // commas are decimal points here
        {"1/3", 0.333333333333},
        {"s", NAN},
        {"\"5\"", NAN},
        {"c", NAN},  // "1,5" is not a number under the "." separator
        {"x+y", NAN},
        {"sqrt(-1)", NAN},
        {"exp(1000)", NAN},
        {"", NAN},
        {"1+", NAN},
        {"007", 7},
        {"y:=2,5", 2.5},  // an assigned number as written is stored as it stands
        {"y:=1e400", NAN},
        {"y:=007;", 7},
    };
    for (const Row& r : rows) {
        const double v = calc.CalcToFloat(r.formula);
        if (std::isnan(r.value)) EXPECT_TRUE(std::isnan(v)) << r.formula << " gave " << v;
        else EXPECT_EQ(v, r.value) << r.formula;
    }
    EXPECT_EQ(calc.VariableList().line(calc.VariableList().find("y")).value(), "007");
    EXPECT_EQ(calc.CalcToFloatDef("", 7), 7);
    EXPECT_TRUE(std::isnan(calc.CalcToFloatDef("1+", 7)));

    rt::FormatSettings saved = rt::current_format_settings();
    rt::current_format_settings().decimal_separator = ",";
    EXPECT_EQ(calc.CalcToFloat("c"), 1.5);
    EXPECT_EQ(calc.CalcToFloat("x/4"), 0.5);
    rt::current_format_settings() = saved;
}

TEST(CalcToFloat, StripsTheFormulaItEvaluates) {
    TCalcul calc;
    calc.SetFormula("1+1 ; ;");
    EXPECT_EQ(calc.Calc(), "2");
    EXPECT_EQ(calc.Formula(), "1+1");
}

// A value computed from formulas may be kept only while the stamp holds: every way the
// variables or the number settings change has to move it, and reading them must not.
TEST(CalcEvaluation, StampMovesWhenWhatFormulasSeeChanges) {
    struct Case {
        const char* what;
        void (*act)(TCalcul&);
        bool moves;
    };
    const Case cases[] = {
        {"formula that assigns nothing", [](TCalcul& c) { c.CalcToFloat("A*2+B"); }, false},
        {"same number assigned again", [](TCalcul& c) { c.CalcToFloat("A:=1"); }, false},
        {"same computed number again", [](TCalcul& c) { c.CalcToFloat("D:=A+1"); }, false},
        {"same text assigned again", [](TCalcul& c) { c.VariableList().assign("A", "1"); }, false},
        {"new number", [](TCalcul& c) { c.CalcToFloat("A:=3"); }, true},
        {"new computed number", [](TCalcul& c) { c.CalcToFloat("D:=A+5"); }, true},
        {"new text", [](TCalcul& c) { c.VariableList().assign("A", "\"x\""); }, true},
        {"new variable", [](TCalcul& c) { c.CalcToFloat("C:=1"); }, true},
        {"number put back", [](TCalcul& c) { c.CalcToFloat("A:=3"); c.CalcToFloat("A:=1"); }, false},
        {"text put back", [](TCalcul& c) { c.VariableList().assign("B", "\"x\""); c.VariableList().assign("B", "2"); }, false},
        {"put back after another change",
         [](TCalcul& c) { c.CalcToFloat("A:=3"); c.CalcToFloat("B:=7"); c.CalcToFloat("A:=1"); }, true},
        {"freed variable", [](TCalcul& c) { c.VariableList().remove("B"); }, true},
        {"variables replaced", [](TCalcul& c) { c.SetVariables("A=1\r\nB=2\r\n"); }, true},
        {"decimal separator", [](TCalcul&) { rt::current_format_settings().decimal_separator = ","; }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const rt::FormatSettings saved = rt::current_format_settings();
        TCalcul calc;
        calc.SetVariables("A=1\r\nB=2\r\n");
        calc.CalcToFloat("D:=A+1");
        const CalcStamp before = calc.Stamp();
        k.act(calc);
        EXPECT_EQ(!(calc.Stamp() == before), k.moves);
        rt::current_format_settings() = saved;
    }
}

// A value set and put back again and again keeps the stamps it had, also where the change
// before it set the value it is put back to (the view then keeps what it computed).
TEST(CalcEvaluation, ValueSetAndPutBackAgainKeepsItsStamps) {
    TCalcul calc;
    calc.SetVariables("A=1\r\nB=2\r\n");
    calc.CalcToFloat("A:=3");
    calc.CalcToFloat("B:=7");
    calc.CalcToFloat("A:=1");
    const CalcStamp one = calc.Stamp();
    calc.CalcToFloat("A:=3");
    const CalcStamp three = calc.Stamp();
    for (int i = 0; i < 3; ++i) {
        calc.CalcToFloat("A:=1");
        EXPECT_EQ(calc.Stamp(), one) << i;
        calc.CalcToFloat("A:=3");
        EXPECT_EQ(calc.Stamp(), three) << i;
    }
}

// A stamp a put-back value returns to must not have stood for other values meanwhile, nor
// may the stamps of two different sets of values ever be equal.
TEST(CalcEvaluation, EqualStampsMeanEqualVariables) {
    TCalcul calc;
    calc.SetVariables("A=1\r\nB=2\r\n");
    std::vector<std::pair<CalcStamp, std::string>> seen;
    const auto note = [&] {
        const CalcStamp stamp = calc.Stamp();
        const std::string values = calc.Variables();
        for (const auto& [s, v] : seen)
            if (s == stamp) EXPECT_EQ(v, values) << "after step " << seen.size();
        seen.emplace_back(stamp, values);
    };
    const char* steps[] = {"A:=3", "A:=1", "A:=4", "A:=1", "B:=9", "A:=3", "A:=1", "B:=2",
                           "A:=1", "A:=3", "B:=5", "A:=1", "B:=2", "A:=\"t\"", "A:=1", "C:=1", "A:=3", "A:=1",
                           "A:=3", "A:=1", "B:=7", "A:=3", "A:=1", "A:=3", "B:=2", "A:=1", "A:=3"};
    note();
    for (const char* step : steps) {
        calc.CalcToFloat(step);
        note();
    }
    // Assigned as text too.
    calc.VariableList().assign("A", "3");
    note();
    calc.CalcToFloat("A:=1");
    note();
}

}  // namespace
