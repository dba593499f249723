// The function library, one table per group.
#include <gtest/gtest.h>

#include "cnc/expression/calc_functions.h"
#include "calc_test_support.h"

namespace {

// Each row gets its own fresh calculator loaded with the same variable text. Result and error are
// compared as one pair, so a row that expects an error also expects an empty result. The formula
// is printed on a mismatch to name the failing row.
void expect_cases(std::initializer_list<CalcCase> cases, const std::string& vars = "") {
    for (const CalcCase& c : cases) EXPECT_EQ(run_calc(c.formula, vars), (CalcOutcome{c.result, c.error})) << c.formula;
}

// Angles are in degrees, as sin(30)=0.5 and tg(45)=1 show. Values close to a whole number are
// moved 1e-7 away from zero and then truncated: logic(0.9999999) becomes 1, but 0.99 truncates to
// 0, so not(0.99) is 1.
TEST(CalcFunctions, Numbers) {
    // Texts passed where a number is needed fail with the conversion message, which ends with the
    // offending text. numeric() drops every blank, even inner ones, and reads a comma as the
    // decimal point.
    expect_cases({
        {"sin(30)", "0.5"},
        {"cos(60)", "0.5"},
        {"tg(45)", "1"},
        {"ctg(45)", "1"},
        {"ctg(90)", "0"},
        {"ctg(0)", "NAN"},
        {"abs(-2.5)", "2.5"},
        {"sign(-0.0000001)", "0"},
        {"sign(-0.0000002)", "-1"},
        {"sign(0.00000002)", "1"},
        {"sign(0.000000001)", "0"},
        {"sqrt(16)", "4"},
        {"sqrt(-1)", "NAN"},
        {"ln(exp(2))", "2"},
        {"ln(0)", "-INF"},
        {"arcsin(1)", "1.570796326795"},
        {"arccos(1)", "0"},
        {"arctg(1)", "0.785398163397"},
        {"arcctg(1)", "0.785398163397"},
        {"sh(1)", "1.175201193644"},
        {"ch(0)", "1"},
        {"th(1)", "0.761594155956"},
        {"th(1000)", "1"},
        {"cth(-1000)", "-1"},
        {"heaviside(0)", "1"},
        {"h(-0.1)", "0"},
        {"frac(-2.75)", "-0.75"},
        {"trunc(-2.75)", "-2"},
        {"not(1)", "0"},
        {"not(0.99)", "1"},
        {"numeric(\" 1 234,5 \")", "1234.5"},
        {"numeric(\"x\")", "", "Error, convert to numeric value:x"},
        {"logic(0.9999999)", "1"},  // 1e-7 away from zero, then truncated
        {"logic(0.99)", "0"},
        {"logic(-5)", "0"},
        {"sin(\"a\")", "", "Error, convert to numeric value:a"},
    });
}

// Length and positions count code points in UTF-8 text: "żółw" is 4 although it takes 7 bytes.
// char() keeps only the low 16 bits of its code, so 65601 - 65536 = 65 gives "A".
TEST(CalcFunctions, TextsCountCodePoints) {
    // Text results come back in quotes. A text holding a number still adds as a number
    // ("string(1)+1" is 2). ascii("") gives an empty result without an error. upper() leaves ß as
    // it is.
    expect_cases({
        {"length(\"żółw\")", "4"},
        {"length(\"\")", "0"},
        {"trimleft(\"  a \")", "\"a \""},
        {"trimright(\"  a \")", "\"  a\""},
        {"trim(\"  a \")", "\"a\""},
        {"char(65)", "\"A\""},
        {"char(321)", "\"Ł\""},
        {"char(65601)", "\"A\""},  // a 16-bit code
        {"char(55296)", "\"\xEF\xBF\xBD\""},  // a lone surrogate half
        {"ascii(\"A\")", "65"},
        {"ascii(\"\")", ""},
        {"upper(\"łódź ß\")", "\"ŁÓDŹ ß\""},
        {"lower(\"ŁÓDŹ\")", "\"łódź\""},
        {"string(12)", "\"12\""},
        {"string(1)+1", "2"},
    });
}

// One calculator is reused across these calls, so the removal done by the first freevar is still
// seen by the second.
TEST(CalcFunctions, Variables) {
    TCalcul calc;
    // Variables are "name=value" lines. Lookup ignores case, which is why existvar("A") finds a.
    calc.SetVariables("a=1\r\nb=2");
    EXPECT_EQ(run_calc(calc, "existvar(\"A\")"), (CalcOutcome{"1", ""}));
    EXPECT_EQ(run_calc(calc, "existvar(\"c\")"), (CalcOutcome{"0", ""}));
    // freevar reports 1 when it removed a line and 0 when nothing matched, as the repeated call
    // shows.
    EXPECT_EQ(run_calc(calc, "freevar(\"a\")"), (CalcOutcome{"1", ""}));
    EXPECT_EQ(run_calc(calc, "freevar(\"a\")"), (CalcOutcome{"0", ""}));
    // The remaining lines are written back, each ending in CRLF, even though the input text had no
    // final break.
    EXPECT_EQ(calc.Variables(), "b=2\r\n");
}

// Arguments are separated by commas and stripped of surrounding blanks. Positions are 1-based code
// points, and a start of 0 acts as 1. copy's third argument is a count, while copyto's is an
// inclusive end position (2..4 gives "bcd").
TEST(CalcFunctions, SeveralArguments) {
    // replace ignores case by default. A fourth argument of 0 replaces only the first match; a
    // fifth of 0 matches only "x" in its own case. insert clamps its position into 1..length+1.
    // numbase raises a base of 1 to 2 and writes uppercase digits.
    expect_cases({
        {"copy(\"  abc\",1,2)", "\"ab\""},  // arguments lose their surrounding blanks
        {"copy(\"abc\",2)", "\"bc\""},
        {"copy(\"abc\",0,2)", "\"ab\""},
        {"copy(\"abc\",4)", "\"\""},
        {"copy(\"abc\",1,0)", "\"\""},
        {"copy(\"żółw\",2,2)", "\"ół\""},
        {"copy(\"abc\")", "", "Not enough params"},
        {"copyto(\"abcdef\",2,4)", "\"bcd\""},
        {"copyto(\"abcdef\",3)", "\"cdef\""},
        {"copyto(\"abcdef\",4,3)", "\"\""},
        {"pos(\"ó\",\"żółw\")", "2"},
        {"pos(\"x\",\"abc\")", "0"},
        {"delete(\"abcdef\",2,3)", "\"aef\""},
        {"delete(\"abcdef\",3)", "\"ab\""},
        {"delete(\"abc\",5,1)", "\"abc\""},
        {"replace(\"aXa\",\"x\",\"y\")", "\"aya\""},
        {"replace(\"aXaX\",\"x\",\"y\",0)", "\"ayaX\""},
        {"replace(\"aXax\",\"x\",\"y\",1,0)", "\"aXay\""},
        {"replace(\"ŁÓDŹ\",\"ó\",\"o\")", "\"ŁoDŹ\""},
        {"replace(\"aaa\",\"AA\",\"b\")", "\"ba\""},  // a match is not reread
        {"replace(\"[w]-[W]-[w\",\"[w]\",\"12\")", "\"12-12-[w\""},
        {"replace(\"abc\",\"b\")", "", "Not enough params"},
        {"maxval(3,7,5)", "7"},
        {"minval(3,7,5)", "3"},
        {"sumval(1,2,3,4,5,6,7)", "28"},
        {"avgval(1,2)", "1.5"},
        {"maxval(1,\"a\")", "", "Error, convert to numeric value:a"},
        {"iff(1,\"yes\",\"no\")", "\"yes\""},
        {"iff(2,\"yes\",\"no\")", "\"no\""},  // exactly 1
        {"iff(1,2)", "", "Not enough params"},
        {"insert(\"abc\",\"X\",2)", "\"aXbc\""},
        {"insert(\"abc\",\"X\",99)", "\"abcX\""},
        {"insert(\"abc\",\"X\",-5)", "\"Xabc\""},
        {"insert(\"\",\"X\",3)", "\"X\""},
        {"numbase(255,16)", "\"FF\""},
        {"numbase(5,1)", "\"101\""},  // the base is limited to 2..16
        {"numbase(-10,2)", "\"-1010\""},
        {"numbase(0,2)", "\"0\""},
        {"numbase(4294967296,16)", "\"100000000\""},
        {"basenum(\"ff\",16)", "255"},
        {"basenum(\"9\",2)", "9"},  // digits are not tested against the base
        {"basenum(\"0\",2)", ""},
        {"basenum(\"xyz\",16)", ""},
        {"maxval(copy(\"12345\",2,2),5)", "23"},  // nested calls keep their arguments apart
        {"copy(copy(\"abcdef\",2,4),2,2)", "\"cd\""},
        {"copy(\"abc\",1,2,4,5,6,7)|copy(\"xyz\",2)", "\"abyz\""},  // beyond five arguments is dropped
        {"(1,2)", "", "invalid formule"},
    });
}

// weekday counts Monday as 1 and Sunday as 7: 2024/05/17 is a Friday, so 5. Date parts out of
// range carry over. Month 13 gives the next January, month 0 the previous December, and day 0 the
// last day of the previous month (29 in leap 2024).
TEST(CalcFunctions, Dates) {
    // Stamps count days with 1899/12/30 as 0, so 1900/1/1 is 2 and 12:00 is 0.5. Years past 9999
    // and a stamp of 1e9 fail with the generic formula message.
    expect_cases({
        {"weekday(\"2024/05/17\")", "5"},
        {"weekday(\"2024/05/19\")", "7"},
        {"year(\"2024/13/1\")", "2025"},
        {"month(\"2024/0/1\")", "12"},
        {"day(\"2024/3/0\")", "29"},
        {"day(\"2024/5\")", "5"},
        {"hour(\"2024/05/07 08:30\")", "8"},
        {"minute(\"1:90\")", "30"},
        {"sec(\"0:0:61\")", "1"},
        {"strtostamp(\"1900/1/1\")", "2"},
        {"strtostamp(\"12:00\")", "0.5"},
        {"stamptodatestr(45000)", "\"2023/03/15\""},
        {"stamptotimestr(0.25)", "\"06:00:00.000\""},
        {"stamptostr(0)", "\"1899/12/30 00:00:00.000\""},
        {"lastday(45000)", "31"},
        {"lastday(strtostamp(\"2024/2/1\"))", "29"},
        {"lastday(strtostamp(\"1/1/1\"))", "0"},
        {"year(\"10000/1/1\")", "", "invalid formule"},
        {"stamptodatestr(1e9)", "", "invalid formule"},
    });
}

// BaseToNum returns -1 for a base above 16 or a digit outside the base, 0 for empty text, and
// accepts leading zeros. NumToBase writes uppercase digits.
TEST(CalcFunctions, BaseConversionHelpers) {
    EXPECT_EQ(NumToBase(0, 16), "0");
    EXPECT_EQ(NumToBase(INT64_MAX, 16), "7FFFFFFFFFFFFFFF");
    EXPECT_EQ(BaseToNum("", 10), 0);
    EXPECT_EQ(BaseToNum("12", 17), -1);
    EXPECT_EQ(BaseToNum("1G", 16), -1);
    EXPECT_EQ(BaseToNum("0010", 2), 2);
}

}  // namespace
