/*
 * Checks that forget_tool_dimension leaves the shared calculator just as evaluating the assignment
 * "_TOOL_DIMENSION_:= NAN;" would. Each case runs the same step twice through forgotten_after,
 * once with each way of forgetting. forgotten_after clears the variables and error log, forgets
 * twice, runs the step, takes a stamp and forgets once more. It then captures the visible state,
 * the error log and whether that last forget moved the stamp. The two results must match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cnc/expression/calc_error_log.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/work_tool.h"

namespace {

// What anyone can see of the calculator after the size was forgotten once more.
struct Seen {
    std::string variables, formula, error_text;
    bool error = false;
    CalcKind result_type = ck_number;
    std::vector<std::string> log;
    bool stamp_moved = false;
    // The defaulted == compares every field, so the log contents and the stamp flag must match as
    // well.
    bool operator==(const Seen&) const = default;
};

using Forget = void (*)();
using Step = void (*)(TCalcul&, Forget);

// Forgets twice (the second time changes nothing), takes the step, then forgets again.
Seen forgotten_after(Step step, Forget forget) {
    TCalcul& calculator = CalculCNC();
    calculator.SetVariables("");
    release_calc_error_log();
    create_calc_error_log();
    // The second call checks that repeating the forget leaves what the first one left.
    forget();
    forget();
    step(calculator, forget);
    // The stamp is taken after the step, so stamp_moved shows whether the final forget changed the
    // calculator.
    const CalcStamp stamp = calculator.Stamp();
    forget();
    Seen seen{calculator.Variables(), calculator.Formula(), calculator.CalcErrorText(), calculator.CalcError(),
              calculator.ResultType()};
    // The log may be missing after a step releases it, so it is checked before each read.
    for (std::size_t i = 0; CalcErrorLog() && i < CalcErrorLog()->count(); ++i) seen.log.push_back((*CalcErrorLog())[i]);
    seen.stamp_moved = !(calculator.Stamp() == stamp);
    return seen;
}

void evaluated_assignment() { CalculCNC().CalcToFloat("_TOOL_DIMENSION_:= NAN;"); }

TEST(ForgetToolDimension, LeavesWhatEvaluatingItsAssignmentLeaves) {
    const struct {
        const char* name;
        Step step;
    } cases[] = {
        {"nothing between", [](TCalcul&, Forget) {}},
        {"size assigned", [](TCalcul& c, Forget) { c.CalcToFloat("_TOOL_DIMENSION_:=5"); }},
        {"size set in the list", [](TCalcul& c, Forget) { c.VariableList().assign("_TOOL_DIMENSION_", "3"); }},
        {"size freed", [](TCalcul& c, Forget) { c.CalcToFloat("FreeVar(\"_TOOL_DIMENSION_\")"); }},
        {"variables replaced", [](TCalcul& c, Forget) { c.SetVariables("x=1"); }},
        {"NAN defined", [](TCalcul& c, Forget) { c.CalcToFloat("NAN:=7"); }},
        {"NAN a computed number, size read",
         [](TCalcul& c, Forget forget) {
             c.CalcToFloat("NAN:=1/3");
             forget();
             forget();
             // Writes the size's text, not that of NAN: assigning the number again is a change.
             const CalcVariables& lines = c.VariableList();
             lines.line(lines.find("_TOOL_DIMENSION_")).value();
         }},
        {"another formula failed", [](TCalcul& c, Forget) { c.CalcToFloat("zz+1"); }},
        {"formula set", [](TCalcul& c, Forget) { c.SetFormula("1+1"); }},
        {"log made again",
         [](TCalcul&, Forget) {
             release_calc_error_log();
             create_calc_error_log();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected state comes from evaluating the assignment after the same step.
        const Seen expected = forgotten_after(c.step, evaluated_assignment);
        EXPECT_EQ(forgotten_after(c.step, forget_tool_dimension), expected);
    }
    // The shared calculator is left with no variables so later tests start clean.
    CalculCNC().SetVariables("");
}

}  // namespace
