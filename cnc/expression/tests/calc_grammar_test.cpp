// Lexer, argument bracketing and the flat-precedence grammar, seen through Calc.
#include <gtest/gtest.h>

#include "cnc/expression/bracket_arguments.h"
#include "cnc/expression/calc_parser.h"
#include "calc_test_support.h"

namespace {

// Each comma-separated argument of a call is wrapped in its own parentheses so the parser reads it
// as a separate subformula. Commas inside quotes stay untouched. A comma outside any call becomes
// "),(", leaving the brackets unbalanced.
TEST(BracketArguments, WrapsEveryArgumentOfEachList) {
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {"1+2", "1+2"},
        {"maxval(1,2)", "maxval((1),(2))"},
        {"f(a,g(b,c))", "f((a),(g((b),(c))))"},
        {"f((a+b),c)", "f(((a+b)),(c))"},
        {"copy(\"a,b\",1)", "copy((\"a,b\"),(1))"},
        {"x in [1,2] ,y", "x in [1,2] ),(y"},  // a comma outside any parenthesis
        {"1,2", "1),(2"},
    };
    // The expected text is printed on a mismatch so the failing row can be told apart.
    for (const Row& r : rows) EXPECT_EQ(BracketArguments(r.in), r.out) << r.in;
}

// Every binary operator except + and - shares one level and binds left to right, with + and -
// below it. For example, "1=1 and 2=2" is ((1=1) and 2)=2, then (1 and 2)=2, giving 0.
TEST(CalcGrammar, PrecedenceIsOneFlatLevelBelowPlusAndMinus) {
    // A number untouched by any operation comes back as written ("1.50", "007"), while "2E3+0"
    // forces evaluation to 2000. A leading minus covers the whole following product.
    const CalcCase cases[] = {
        {"2+3*4", "14"},
        {"2*3+4", "10"},
        {"2+3=5", "2"},           // 2 + (3 = 5)
        {"5=2+3", "3"},           // (5 = 2) + 3
        {"1=1 and 2=2", "0"},     // ((1 = 1) and 2) = 2
        {"1 or 0 and 0", "0"},    // (1 or 0) and 0
        {"-2*3", "-6"},           // -(2 * 3)
        {"2*3^2", "18"},
        {"2^3^2", "64"},          // left-associative
        {"10-2-3", "5"},
        {"(1+2)*3", "9"},
        {"+5", "5"},
        {"-(2)", "-2"},
        {"3-5", "-2"},
        {"-5", "-5"},
        {"1 + -2", "-1"},
        {"(-1)", "-1"},
        {"2^(3)", "8"},
        {"2^(-1)", "0.5"},
        {"1+2 # 3", "3"},         // an unknown character ends the formula
        {"Sin(30)*2", "1"},
        {"SIN(30)*2", "1"},
        {"2 DIV 3", "0"},
        {"7 Mod 4", "3"},
        {"\"a\"||\"b\"", "\"ab\""},
        {"1.50", "1.50"},
        {"007", "007"},
        {"2E3+0", "2000"},
        {"\"say \"\"hi\"\"\"", "\"say \"hi\"\""},  // quotes inside are not doubled
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula), (CalcOutcome{c.result, c.error})) << c.formula;
}

// Each malformed formula yields an empty result and a specific message.
TEST(CalcGrammar, ParseErrorsAndTheirMessages) {
    // A sign right after an operator is not an operand ("2*-3", "x = -1"), and neither is a number
    // starting with a point. A blank before "(" turns a function name into a plain name followed
    // by extra text. After ^ only a number or a bracketed single number is accepted, so "2^(3+1)"
    // fails.
    const CalcCase cases[] = {
        {"", "", "? operand "},
        {"2*-3", "", "? operand "},
        {"x = -1", "", "? operand "},
        {".5", "", "? operand "},
        {"1+", "", "? operand "},
        {"x y", "", "Invalid expression"},
        {"1 \"a\" 2", "", "Invalid expression"},
        {"sin (30)", "", "Invalid expression"},
        {"2e", "", "Wrong number in 2e"},
        {"1.", "", "Wrong number in 1."},
        {"2e+", "", "Wrong number in 2e+"},
        {"\"abc", "", "String value end error"},
        {"foo(1)", "", "Invalid function foo(...)"},
        {"2^-1", "", "Invalid values"},
        {"2^sin(1)", "", "Invalid values"},
        {"2^(3+1)", "", "invalid formule"},
        {"^2", "", "invalid formule"},
        {"(1+2", "", "Invalid formula (..)"},
        {"1+2)", "", "Invalid formula (..)"},
        {"x in [1, 2", "", "Invalid set parameter [..]"},
        {"'abc", "", "Invalid varaible name 'abc"},
        {"1,2", "", "Invalid formula (..)"},
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula), (CalcOutcome{c.result, c.error})) << c.formula;
}

// Variable lines are separated by CRLF. Names are matched without regard to case and may contain a
// dot or, when quoted, a blank.
TEST(CalcGrammar, NamesSetsAndQuotedNames) {
    // The variables named sin and and show that function names are recognised only before "(" and
    // that quoting turns off keywords.
    const std::string vars = "x=2\r\nsin=5\r\na.b=7\r\nmy var=9\r\nand=4";
    const CalcCase cases[] = {
        {"x", "2"},
        {"X*3", "6"},
        {"sin+1", "6"},            // a name without "(" is a variable
        {"a.b", "7"},
        {"'my var'+1", "10"},
        {"'and'", "4"},            // quoted names are never keywords
        {"2 in [1, 2, 3] ", "1"},  // a set ends at "] " or "];" or the last "]"
        {"2 in [1,3] + 5 in [5]", "1"},  // (2 in [1,3]) + (5 in [5])
        {"y", "", "Unknown variable: y"},
    };
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula, vars), (CalcOutcome{c.result, c.error})) << c.formula;
}

// A single calculator is reused, so variables set by one formula stay for the next.
TEST(CalcGrammar, AssignmentTakesTheTextUpToTheNextSemicolon) {
    TCalcul calc;
    // Statements are split at ";", and each assignment is stored before the next statement reads
    // it: y gets 1+1, and x+y gives 3.
    EXPECT_EQ(run_calc(calc, "x:=1; y:=x+1; x+y"), (CalcOutcome{"3", ""}));
    EXPECT_EQ(calc.Variables(), "x=1\r\ny=2\r\n");
    // A semicolon inside quotes does not end the assigned text.
    EXPECT_EQ(run_calc(calc, "s:=\"a;b\"; s"), (CalcOutcome{"\"a;b\"", ""}));
    // A blank before ":" makes the name a plain variable followed by an unknown character.
    EXPECT_EQ(run_calc(calc, "x := 5"), (CalcOutcome{"1", ""}));
    // Without a blank between the name and ":", the line is an assignment again, and its value 5
    // is the result.
    EXPECT_EQ(run_calc(calc, "x:= 5"), (CalcOutcome{"5", ""}));
}

// Test parses without evaluating. It returns the node count or -1 on failure.
TEST(CalcGrammar, TestCountsNodesOrFails) {
    TCalcul calc;
    // Three numbers and two operators make 5 nodes.
    EXPECT_EQ(calc.Test("1+2*3"), 5);
    EXPECT_EQ(calc.Test("(1+2"), -1);
    EXPECT_FALSE(calc.CalcError());  // unbalanced brackets record nothing while parsing
    EXPECT_EQ(calc.Test("1+"), -1);
    EXPECT_EQ(calc.CalcErrorText(), "? operand ");
}

// Deep nesting is rejected with an error instead of recursing until the stack runs out.
TEST(CalcGrammar, DeepNestingIsRefusedNotCrashed) {
    std::string deep(100000, '(');
    deep += "1";
    deep.append(100000, ')');
    EXPECT_EQ(run_calc(deep).error, "Formula nested too deeply");
    std::string functions;
    // Function calls nest just like brackets: 50000 abs( levels are refused as well.
    for (int i = 0; i < 50000; ++i) functions += "abs(";
    functions += "1";
    functions.append(50000, ')');
    EXPECT_EQ(run_calc(functions).error, "Formula nested too deeply");
    // A long flat chain parses iteratively; a sum or a chain of comparisons is evaluated in a
    // loop, other chains as deep as they are long are bounded.
    std::string chain = "1";
    // Chain of 100000 additions: 1 plus 100000 ones evaluates to 100001 without error.
    for (int i = 0; i < 100000; ++i) chain += "+1";
    EXPECT_EQ(run_calc(chain), (CalcOutcome{"100001", ""}));
    std::string comparisons = "1";
    // Each "<2" compares the previous 0-or-1 result with 2, so the chain keeps yielding 1.
    for (int i = 0; i < 100000; ++i) comparisons += "<2";
    EXPECT_EQ(run_calc(comparisons), (CalcOutcome{"1", ""}));
    std::string mixed = "1";
    // Alternating * and < on the same level builds a chain evaluated as deep as it is long, so it
    // is refused.
    for (int i = 0; i < 100000; ++i) mixed += "*1<2";
    EXPECT_EQ(run_calc(mixed).error, "Formula nested too deeply");
    // A moderate chain of 1000 additions stays within bounds and evaluates normally.
    std::string moderate = "0";
    for (int i = 0; i < 1000; ++i) moderate += "+1";
    EXPECT_EQ(run_calc(moderate), (CalcOutcome{"1000", ""}));
}

}  // namespace
