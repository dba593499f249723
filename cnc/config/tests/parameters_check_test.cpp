#include "cnc/config/parameters_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cnc/expression/calcul_cnc.h"

#include "host_folder_fixture.h"

namespace {

class ParametersCheck : public SettingsLoadedTest {
protected:
    std::optional<ParameterProblem> problem_of(const std::string& file_lines) {
        write(cnc_folder() / "Parameters" / "Parameters.txt", file_lines);
        global_parameters().load();
        return first_parameter_problem(global_parameters());
    }
};

TEST_F(ParametersCheck, TheFirstRowThatWouldNotWorkIsNamedWithItsReason) {
    // Rows 26 and on come from the file; the built-in rows (25 of them) are never at fault.
    const struct {
        const char* lines;
        int index;
        bool in_formula;
        const char* message;
    } cases[] = {
        {"K\t2\t\t0\r\nk\t3\t\t0\r\n", 26, false,
         "Row 27 (\"k\"): row 26 has the same name; give each parameter a name of its own."},
        {"\t2\t\t0\r\n", 25, false, "Row 26: the parameter has no name."},
        {"K\t2\t\t0\r\nk\t3\t\t-1\r\n", 26, false, "Row 27 (\"k\"): row 26 has the same name; give each parameter a name of its own."},
        {"9x\t2\t\t0\r\n", 25, false,
         "Row 26 (\"9x\"): \"9x\" is not a valid parameter name: use letters, digits and \"_\", not starting with a "
         "digit."},
        {"K\t\tno formula\t0\r\n", 25, true, "Row 26 (\"K\"): the parameter has no formula."},
        {"K\t2\t\t0\r\nM\tK*+1\t\t0\r\n", 26, true, "Row 27 (\"M\"): the formula has no value: ? operand."},
        {"M\tK*2\t\t0\r\nK\t2\t\t0\r\n", 25, true, "Row 26 (\"M\"): the formula has no value: Unknown variable: K."},
        // A formula gives a value to its own row only: anything else silently overrides a row
        // or the plate's size in every formula.
        {"K\t1;L:=5\t\t0\r\n", 25, true,
         "Row 26 (\"K\"): the formula also gives \"L\" a value, a built-in parameter; a formula may give a value "
         "only to its own row."},
        {"K\t2\t\t0\r\nM\t3;k:=7\t\t0\r\n", 26, true,
         "Row 27 (\"M\"): the formula also gives \"K\" a value, another row; a formula may give a value only to its "
         "own row."},
        {"M\t3;K:=7\t\t0\r\nK\t2\t\t0\r\n", 25, true,
         "Row 26 (\"M\"): the formula also gives \"K\" a value, another row; a formula may give a value only to its "
         "own row."},
        {"K\t1e308*10\t\t0\r\n", 25, true, "Row 26 (\"K\"): the value INF is no finite number."},
        {"K\t-1e308*10\t\t0\r\n", 25, true, "Row 26 (\"K\"): the value -INF is no finite number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::optional<ParameterProblem> problem = problem_of(c.lines);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->index, c.index);
        EXPECT_EQ(problem->in_formula, c.in_formula);
        EXPECT_EQ(problem->message, c.message);
    }
}

TEST_F(ParametersCheck, ARowThatWouldOverrideAnotherLeavesNoTraceInAnyFormula) {
    // Locked, so the check leaves it to the user; the table still refuses to run it.
    problem_of("Wide\t1;L:=5;A:=99\t\t-1\r\nInf\t1e308*10\t\t0\r\n");
    EXPECT_EQ(CalculCNC().CalcToFloat("L"), CalculCNC().CalcToFloat("LPX"));
    EXPECT_EQ(CalculCNC().CalcToFloat("A"), 10);
    EXPECT_TRUE(std::isnan(CalculCNC().CalcToFloat("Wide")));
    EXPECT_TRUE(std::isnan(CalculCNC().CalcToFloat("Inf+1")));
    // A variable that is no row overrides nothing.
    EXPECT_FALSE(problem_of("K\t2;step:=3\t\t0\r\n"));
    EXPECT_EQ(CalculCNC().CalcToFloat("K*step"), 6);
}

TEST_F(ParametersCheck, ATableThatWorksHasNoProblem) {
    EXPECT_FALSE(problem_of("K\t2\t\t0\r\nLocked\t5\t\t-1\r\nM\tK*A\t\t0\r\n"));
    // A locked row is the user's to keep as it is.
    EXPECT_FALSE(problem_of("Locked\tnothing*2\t\t-1\r\n"));
}

// Saving refuses only a row that holds something but has no name.
TEST_F(ParametersCheck, OnlyARowWithoutANameKeepsTheTableFromBeingSaved) {
    const struct {
        const char* lines;
        const char* message;  // nullptr: the table can be saved
    } cases[] = {
        {"\t2\t\t0\r\n", "Row 26: the parameter has no name."},
        {"\t\tA note\t0\r\n", "Row 26: the parameter has no name."},
        {"9x\t2\t\t0\r\n", nullptr},            // no value, but the file gives the name back
        {"A-B\t2\t\t0\r\n", nullptr},
        {"\t\t\t0\r\n", nullptr},               // an empty row reads back as one
        {"\t2\t\t-1\r\n", nullptr},             // a locked row is kept as the file has it
        {"K\t2\t\t0\r\nk\t3\t\t0\r\n", nullptr},  // marked in the dialog, saved as it is
        {"M\tK*+1\t\t0\r\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        write(cnc_folder() / "Parameters" / "Parameters.txt", c.lines);
        global_parameters().load();
        const std::optional<ParameterProblem> problem = first_parameter_not_saved(global_parameters());
        if (!c.message) {
            EXPECT_FALSE(problem) << problem->message;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->index, 25);
        EXPECT_EQ(problem->message, c.message);
    }
}

}  // namespace
