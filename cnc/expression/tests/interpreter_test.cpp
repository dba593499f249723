#include <gtest/gtest.h>

#include "cnc/expression/calcul.h"
#include "cnc/expression/interpreter.h"
#include "platform/runtime/float_text.h"

namespace {

struct ScriptRun {
    TCalcul calc;
    TInterpreter interpreter;

    explicit ScriptRun(const std::string& script, const std::string& variables = "") {
        calc.SetVariables(variables);
        interpreter.SetCalcul(&calc);
        interpreter.SetProg(script);
        interpreter.Execute();
    }
    std::string value(const std::string& name) {
        int i = calc.VariableList().find(name);
        return i < 0 ? "<none>" : calc.VariableList().line(i).value();
    }
};

TEST(Interpreter, StatementsRunAtKeywordsAndBraces) {
    struct Row {
        const char* script;
        const char* variable;
        const char* value;
    } rows[] = {
        {"x:=1; y:=x+1; END.", "y", "2"},
        {"x:=1; y:=x+1;", "y", "<none>"},  // pending text at the end of the script is not run
        {"x:=1;\n\ry:=2;\n\rEND.\n\r", "y", "2"},
        {"IF x>1 THEN { y:=1 } ELSE { y:=2 } END.", "y", "1"},
        {"x:=0; IF x>1 THEN { y:=1 } ELSE { y:=2 } END.", "y", "2"},
        {"IF 0.5 THEN { y:=1 } END.", "y", "<none>"},
        {"IF 1 THEN { IF 0 THEN { y:=1 } ELSE { y:=3 } } END.", "y", "3"},
        {"i:=0; WHILE i<3 DO { i:=i+1 } END.", "i", "3"},
        // each step rounds to 12 decimals, so ten steps of 0.1 reach 1 exactly
        {"i:=0; n:=0; WHILE i<1 DO { i:=i+0.1; n:=n+1 } END.", "n", "10"},
        {"i:=0; WHILE i<1 DO { i:=i+0.1 } END.", "i", "1"},
        {"i:=0; WHILE i<3 DO { k:=i+1; i:=i+1 } END.", "k", "3"},  // a line made by the loop
        {"x:=10; WHILE x<1e300 DO { x:=x*x } END.", "x", "INF"},  // a step past any number text
        {"i:=\"a\"; WHILE i<3 DO { i:=i+1 } END.", "i", "\"a\""},  // a text tests as a text
        {"y:=x*0.25; END.", "y", "0.5"},
        {"IF x<=2 THEN { IF x>=2 THEN { y:=1 } } END.", "y", "1"},
        {"x:=\"b\"; IF x>\"a\" THEN { y:=1 } END.", "y", "1"},  // texts compare as texts
        {"i:=0; s:=0; WHILE i<4 DO { i:=i+1; IF i=2 THEN { CONTINUE } s:=s+i } END.", "s", "8"},
        {"i:=0; WHILE 1 DO { i:=i+1; IF i>=5 THEN { BREAK } } END.", "i", "5"},
        {"i:=5; WHILE i<3 DO { i:=i+1 } ELSE { z:=1 } END.", "z", "1"},  // ELSE after a finished loop
        {"EXEC P1; END. PROCEDURE P1 { y:=5 }", "y", "5"},
        {"EXEC P1; y:=y+1; END. PROCEDURE P1 { y:=5; EXIT; y:=9 }", "y", "6"},
        {"EXEC p1 END. PROCEDURE P1{ y:=7 }", "y", "7"},
        {"y:=1; EXIT y:=2; END.", "y", "1"},
        {"a:=1 /* note */ b:=2; END.", "a", "<none>"},  // a comment drops the statement text before it
        {"a:=1 /* note */ b:=2; END.", "b", "2"},
        {"a:=1; /* don't */ b:=2; END.", "b", "2"},
        {"xif 1 THEN { y:=1 } END.", "y", "1"},  // keywords are found inside longer words
        {"s:=\"IF \"; END.", "s", "\"IF \""},
        {"{ y:=1 } { y:=y+1 } END.", "y", "2"},  // braces opened by no statement only group
        {"y:=1; BEEP; y:=2; END.", "y", "2"},
    };
    for (const Row& r : rows) {
        ScriptRun run(r.script, "x=2");
        EXPECT_FALSE(run.interpreter.Error()) << r.script << ": " << run.interpreter.ErrorText();
        EXPECT_EQ(run.value(r.variable), r.value) << r.script;
    }
}

// The run resumes its scan at loop conditions, after procedure names and after closing braces;
// what it meets from there must be what a scan of the text meets.
TEST(Interpreter, ScanResumesWhereTheTextSays) {
    struct Row {
        const char* script;
        const char* variables;  // afterwards
    } rows[] = {
        {"EXEC P1 y:=y+1; END. PROCEDURE P1 { y:=5 }", "x=2\r\ny=6\r\n"},  // the character after the name is skipped
        {"EXEC P1; EXEC P2; END. PROCEDURE P1 { y:=1; EXEC P2 } PROCEDURE P2 { y:=y*10 }", "x=2\r\ny=100\r\n"},
        {"EXEC P; END. PROCEDURE P { i:=0; WHILE 1 DO { i:=i+1; IF i>=4 THEN { EXIT } } }", "x=2\r\ni=4\r\n"},
        {"i:=0; WHILE i<5 DO { i:=i+1; IF i=2 THEN { BREAK } } y:=i; END.", "x=2\r\ni=2\r\ny=2\r\n"},
        {"i:=0; y:=0; WHILE i<3 DO { i:=i+1; CONTINUE; y:=9 } END.", "x=2\r\ni=3\r\ny=0\r\n"},
        {"i:=0; y:=0; WHILE i<2 DO { j:=0; WHILE j<3 DO { j:=j+1; y:=y+1 } i:=i+1 } END.", "x=2\r\ni=2\r\ny=6\r\nj=3\r\n"},
        {"i:=0; j:=0; WHILE i<2 DO { i:=i+1 } WHILE j<3 DO { j:=j+2 } END.", "x=2\r\ni=2\r\nj=4\r\n"},
        {"i:=0; WHILE (i<2) and (\"IF \"<>\"\") DO { i:=i+1 } y:=i; END.", "x=2\r\ni=2\r\ny=2\r\n"},
        {"i:=0; WHILE i<3 DO{i:=i+1}END.", "x=2\r\ni=3\r\n"},
        {"IF 0 THEN { y:=\"}\" } ELSE { y:=4 } END.", "x=2\r\ny=4\r\n"},  // a brace in quotes in a skipped block
        {"IF 0 THEN { y:=1; IF 1 THEN { y:=2 } } ELSE { y:=3 } END.", "x=2\r\ny=3\r\n"},
        {"y:=1; BEEP{ y:=2 } END.", "x=2\r\ny=2\r\n"},
        {"/* IF 1 THEN { */ y:=1; END.", "x=2\r\ny=1\r\n"},
    };
    for (const Row& r : rows) {
        ScriptRun run(r.script, "x=2");
        EXPECT_FALSE(run.interpreter.Error()) << r.script << ": " << run.interpreter.ErrorText();
        EXPECT_EQ(run.calc.Variables(), r.variables) << r.script;
    }
}

TEST(Interpreter, RunsAgainOnTheVariablesItFinds) {
    ScriptRun run("n:=n+1; EXEC P; END. PROCEDURE P { i:=0; WHILE i<n DO { i:=i+1 } }", "n=0");
    run.interpreter.Execute();
    run.interpreter.Execute();
    EXPECT_EQ(run.value("n"), "3");
    EXPECT_EQ(run.value("i"), "3");
    EXPECT_EQ(run.calc.Formula(), "logic(i<n)");  // the calculator saw the last condition

    run.interpreter.SetProg("IF n>2 THEN { z:=1 } END.");  // a new text
    run.interpreter.Execute();
    EXPECT_EQ(run.value("z"), "1");
    run.interpreter.SetProg("IF n>2 THEN { z:=1 END.");
    run.interpreter.Execute();
    EXPECT_EQ(run.interpreter.ErrorText(), "Invalid syntax: count of angle brackets, from 23");
}

TEST(Interpreter, LoopsAndCallsAreBounded) {
    ScriptRun loop("n:=0; WHILE 1 DO { n:=n+1 } END.");
    EXPECT_TRUE(loop.interpreter.Error());
    EXPECT_EQ(loop.interpreter.ErrorText(), "Overflow WHILE count limit (set max. 65000)");
    EXPECT_EQ(loop.value("n"), "65001");

    ScriptRun only_continue("n:=0; WHILE 1 DO { n:=n+1; CONTINUE } END.");
    EXPECT_EQ(only_continue.interpreter.ErrorText(), "Overflow WHILE count limit (set max. 65000)");
    EXPECT_EQ(only_continue.value("n"), "65001");

    ScriptRun recursion("EXEC R; END. PROCEDURE R { EXEC R }");
    EXPECT_EQ(recursion.interpreter.ErrorText(), "Overflow EXEC nesting limit (set max. 1000)");
}

TEST(Interpreter, ErrorsStopOrGoOnAsTheStatementStands) {
    struct Row {
        const char* script;
        const char* error;
        int position;
        const char* y;  // value of y afterwards
    } rows[] = {
        {"} y:=1; END.", "Invalid syntax: count of angle brackets, from 1", 1, "<none>"},
        {"{ y:=1; END.", "Invalid syntax: count of angle brackets, from 12", 12, "<none>"},
        {"EXEC Q; END.", "Invalid EXEC procedure name from 6", 6, "<none>"},
        {"PROCEDURE 1x { }", "Invalid first character in procedure name (1) from 11", 11, "<none>"},
        {"IF 1 { y:=1 } END.", "Syntax error from 6", 6, "<none>"},
        {"IF 1 THEN y:=1 END.", "Incorrect syntax:THEN lack \"{\" form 11", 11, "<none>"},
        {"IF THEN { y:=1 } END.", "Incorrect syntax IF ... THEN from 8", 8, "<none>"},
        {"WHILE DO { } END.", "Incorrect syntax WHILE ?... DO from 9", 9, "<none>"},
        {"IF 1 THEN { } y:=1; ELSE { } END.", "Incorrect syntax:  lack \"}\" before ELSE from 25", 25, "<none>"},
        {"IF q THEN { y:=1 } END.", "Unknown variable: q\r\nFormula:q", 4, "<none>"},
        // A failing statement before an ordinary closing brace does not stop the run ...
        {"{ y:=1; q } y:=2; END.", "Unknown variable: q\r\n formula:y:=1; q", 1, "2"},
        // ... but one before a keyword does. (An assignment keeps its error to itself.)
        {"y:=1; z:=q; q; IF 1 THEN { y:=2 } END.", "Unknown variable: q\r\n formula:y:=1; z:=q; q;", 1, "1"},
    };
    for (const Row& r : rows) {
        ScriptRun run(r.script);
        EXPECT_TRUE(run.interpreter.Error()) << r.script;
        EXPECT_EQ(run.interpreter.ErrorText(), r.error) << r.script;
        EXPECT_EQ(run.interpreter.ErrorPos(), r.position) << r.script;
        EXPECT_EQ(run.value("y"), r.y) << r.script;
    }
}

TEST(Interpreter, NeedsACalculator) {
    TInterpreter interpreter;
    interpreter.SetProg("END.");
    interpreter.Execute();
    EXPECT_TRUE(interpreter.Error());
    EXPECT_EQ(interpreter.ErrorText(), "Errro, CALCUL object is nil");
}

TEST(Interpreter, IfNeedsABlankAfterIt) {
    ScriptRun run("IF(1) THEN { y:=1 } END.");
    EXPECT_TRUE(run.interpreter.Error());  // "IF(1) THEN" is one statement text, not an IF
    EXPECT_EQ(run.value("y"), "<none>");
}

// The parameter table takes turns between many short scripts: each runs as its own text, also
// after more others than stay compiled.
TEST(Interpreter, ScriptsTakingTurnsRunAsTheirOwnText) {
    TCalcul calc;
    TInterpreter interpreter;
    interpreter.SetCalcul(&calc);
    auto run = [&](const std::string& script) {
        interpreter.SetProg(script);
        interpreter.Execute();
        const int i = calc.VariableList().find("y");
        return interpreter.Error() ? interpreter.ErrorText()
                                   : i < 0 ? "<none>" : std::string(calc.VariableList().line(i).value());
    };
    EXPECT_EQ(run("y:=1; END."), "1");
    EXPECT_EQ(run("y:=2; END."), "2");
    EXPECT_EQ(run("y:=1; END."), "1");
    for (int i = 0; i < 300; ++i) EXPECT_EQ(run("y:=" + rt::int_to_str(i) + "; END."), rt::int_to_str(i));
    EXPECT_EQ(run("y:=2; END."), "2");
}

}  // namespace
