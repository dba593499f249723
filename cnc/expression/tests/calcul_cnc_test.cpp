/*
 * These tests cover the calculator shared across the process. CalculCNC and InterpreterCNC use one
 * instance, and release_calcul_cnc drops it along with its error log. The label helpers write a
 * formatted value, or NAN in red.
 */
#include <gtest/gtest.h>

#include "cnc/expression/calcul_cnc.h"

namespace {

// Starts as "unset" so a test can tell whether a helper wrote anything.
struct RecordingLabel : ITextSink {
    std::string text = "unset";
    TextColor color = TextColor::black;
    void set_text(const std::string& t) override { text = t; }
    void set_color(TextColor c) override { color = c; }
};

class CalculCnc : public ::testing::Test {
protected:
    // Releasing after each test, and again at the start of each test, means no variables or log
    // entries carry over between tests.
    void TearDown() override { release_calcul_cnc(); }
};

TEST_F(CalculCnc, OneCalculatorSharedWithTheInterpreter) {
    release_calcul_cnc();
    // Asking for the interpreter first creates the shared calculator.
    TInterpreterCNC_2& interpreter = InterpreterCNC();  // also when CalculCNC was never asked
    EXPECT_EQ(interpreter.Calcul(), &CalculCNC());
    EXPECT_EQ(&CalculCNC(), &CalculCNC());
    ASSERT_NE(CalcErrorLog(), nullptr);
    // Variables assigned by the script stay in the shared calculator for later formulas: 600/2 + 1
    // is 301.
    interpreter.SetProg("LPX:=600; Middle_X:=LPX/2; END.");
    interpreter.Execute();
    EXPECT_EQ(CalculCNC().CalcToFloat("Middle_X+1"), 301);
    // An assignment evaluates to its value, and the later lowercase name finds it.
    EXPECT_EQ(CalculCNC().CalcToFloat("_TOOL_DIMENSION_:=8;"), 8);
    EXPECT_EQ(CalculCNC().CalcToFloat("_tool_dimension_*2"), 16);
}

TEST_F(CalculCnc, ErrorLogKeepsEachMessageOnce) {
    release_calcul_cnc();
    CalculCNC().CalcToFloat("nothing+1");
    CalculCNC().CalcToFloat("nothing+1");
    CalculCNC().CalcToFloat("1+");  // sorts before the first, which moves
    CalculCNC().CalcToFloat("nothing+1");
    CalculCNC().CalcToFloat("1+");
    // Each failure is logged once and the log is kept sorted. "? operand " comes before "Unknown
    // variable" because "?" sorts before "U".
    ASSERT_EQ(CalcErrorLog()->count(), 2u);
    EXPECT_EQ((*CalcErrorLog())[0], "? operand ");
    EXPECT_EQ((*CalcErrorLog())[1], "Unknown variable: nothing");
    release_calcul_cnc();
    EXPECT_EQ(CalcErrorLog(), nullptr);
    // A log made anew holds nothing yet: the same failure goes into it again.
    CalculCNC().CalcToFloat("1+");
    ASSERT_EQ(CalcErrorLog()->count(), 1u);
    EXPECT_EQ((*CalcErrorLog())[0], "? operand ");
}

// Values show with two decimals: 10/3 becomes 3.33.
TEST_F(CalculCnc, LabelsShowTheValueOrNanInRed) {
    RecordingLabel label;
    show_number_value(2.5, label);
    EXPECT_EQ(label.text, "2.5");
    EXPECT_EQ(label.color, TextColor::black);
    // A failing formula shows NAN in red.
    show_formula_value("1+", label, false);
    EXPECT_EQ(label.text, "NAN");
    EXPECT_EQ(label.color, TextColor::red);
    // With the flag set, an empty formula clears the label in black; without it, an empty formula
    // shows NAN.
    show_formula_value("", label, true);
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.color, TextColor::black);
    show_formula_value("", label, false);
    EXPECT_EQ(label.text, "NAN");
    show_formula_value("10/3", label, false);
    EXPECT_EQ(label.text, "3.33");
    show_number_value(0.0049, label);  // thousandths first (0.005), then two decimals
    EXPECT_EQ(label.text, "0.01");
}

}  // namespace
