// The calculator against muparser on the same arithmetic with the same variables, in the same
// run: a plate formula with 25, 125 and 500 variables, an assignment, and a 65000-pass loop.
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "cnc/expression/calcul.h"
#include "cnc/expression/interpreter.h"
#include "platform/runtime/number_text.h"

namespace {

const char* const kFormula = "LPX/2-Middle_Y+10";
const char* const kLoop = "i:=0; WHILE i<65000 DO { i:=i+1 } END.";

// LPX, LPY, LPZ, Middle_Y and filler variables up to `count`, as the parameter table makes them.
std::string variable_lines(int count) {
    std::string text = "LPX=600\r\nLPY=400\r\nLPZ=18\r\n_TOOL_DIMENSION_=0\r\n";
    for (int i = 4; i < count - 1; ++i) text += "P" + std::to_string(i) + "=" + std::to_string(i) + ".5\r\n";
    text += "Middle_Y=200\r\n";  // last, so a linear search would pay for every line
    return text;
}

struct MuVariables {
    std::vector<double> values;
    mu::Parser parser;
    explicit MuVariables(int count) : values(static_cast<std::size_t>(count) + 1) {
        const char* fixed[] = {"LPX", "LPY", "LPZ", "_TOOL_DIMENSION_"};
        const double fixed_values[] = {600, 400, 18, 0};
        for (int i = 0; i < 4; ++i) {
            values[static_cast<std::size_t>(i)] = fixed_values[i];
            parser.DefineVar(fixed[i], &values[static_cast<std::size_t>(i)]);
        }
        for (int i = 4; i < count - 1; ++i) {
            values[static_cast<std::size_t>(i)] = i + 0.5;
            parser.DefineVar("P" + std::to_string(i), &values[static_cast<std::size_t>(i)]);
        }
        values[static_cast<std::size_t>(count)] = 200;
        parser.DefineVar("Middle_Y", &values[static_cast<std::size_t>(count)]);
    }
};

void calc_formula(benchmark::State& state) {
    TCalcul calc;
    calc.SetVariables(variable_lines(static_cast<int>(state.range(0))));
    const std::string formula = kFormula;  // as an element holds its expression
    double sum = 0;
    for (auto _ : state) sum += calc.CalcToFloat(formula);
    if (sum != 110.0 * static_cast<double>(state.iterations())) state.SkipWithError("wrong result");
}

void muparser_formula(benchmark::State& state) {
    MuVariables mu(static_cast<int>(state.range(0)));
    mu.parser.SetExpr(kFormula);
    double sum = 0;
    for (auto _ : state) sum += mu.parser.Eval();
    if (sum != 110.0 * static_cast<double>(state.iterations())) state.SkipWithError("wrong result");
}

void calc_assignment(benchmark::State& state) {
    TCalcul calc;
    calc.SetVariables(variable_lines(125));
    const std::string formula = "_TOOL_DIMENSION_:=8;";
    for (auto _ : state) benchmark::DoNotOptimize(calc.CalcToFloat(formula));
}

void muparser_assignment(benchmark::State& state) {
    MuVariables mu(125);
    mu.parser.SetExpr("_TOOL_DIMENSION_=8");
    for (auto _ : state) benchmark::DoNotOptimize(mu.parser.Eval());
}

void calc_while_script(benchmark::State& state) {
    TCalcul calc;
    calc.SetVariables(variable_lines(25));
    TInterpreter interpreter;
    interpreter.SetCalcul(&calc);
    interpreter.SetProg(kLoop);
    for (auto _ : state) {
        interpreter.Execute();
        if (interpreter.Error()) state.SkipWithError(interpreter.ErrorText().c_str());
    }
}

void muparser_while_loop(benchmark::State& state) {
    MuVariables mu(25);
    double i = 0;
    mu.parser.DefineVar("i", &i);
    mu::Parser condition;
    condition.DefineVar("i", &i);
    condition.SetExpr("i<65000");
    mu.parser.SetExpr("i=i+1");
    for (auto _ : state) {
        i = 0;
        while (condition.Eval() != 0) mu.parser.Eval();
        benchmark::DoNotOptimize(i);
    }
}

BENCHMARK(calc_formula)->Arg(25)->Arg(125)->Arg(500);
BENCHMARK(muparser_formula)->Arg(25)->Arg(125)->Arg(500);
BENCHMARK(calc_assignment);
BENCHMARK(muparser_assignment);
BENCHMARK(calc_while_script)->Unit(benchmark::kMillisecond);
BENCHMARK(muparser_while_loop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        std::string text = "\ncalculator time / muparser time (warm cache, same variables):\n";
        auto line = [&](const std::string& label, const std::string& ours, const std::string& theirs) {
            text += rt::format("  %-34s %s\n", {label, rt::format_float("0.0", r.ratio(ours, theirs))});
        };
        for (const char* n : {"25", "125", "500"})
            line(std::string(kFormula) + ", " + n + " variables", std::string("calc_formula/") + n,
                 std::string("muparser_formula/") + n);
        line("_TOOL_DIMENSION_:=8;", "calc_assignment", "muparser_assignment");
        line("WHILE script, 65000 passes", "calc_while_script", "muparser_while_loop");
        std::fputs(text.c_str(), stdout);
    });
}
