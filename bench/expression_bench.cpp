// The calculator against muparser on the same arithmetic with the same variables, in the same
// run: a plate formula with 25, 125 and 500 variables, an assignment, and a 65000-pass loop.
// Then chains of comparisons that fall back to texts at every step beside sums of the same
// length, at 100, 1,000 and 10,000 characters: parse and evaluation must grow linearly.
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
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

// The WHILE script on the interpreter, and the same counter in muparser: its condition and
// step as two expressions in a C++ loop.
struct CalcLoop {
    TCalcul calc;
    TInterpreter interpreter;
    CalcLoop() {
        calc.SetVariables(variable_lines(25));
        interpreter.SetCalcul(&calc);
        interpreter.SetProg(kLoop);
    }
};

struct MuLoop {
    MuVariables mu{25};
    double i = 0;
    mu::Parser condition;
    MuLoop() {
        mu.parser.DefineVar("i", &i);
        condition.DefineVar("i", &i);
        condition.SetExpr("i<65000");
        mu.parser.SetExpr("i=i+1");
    }
    void run() {
        i = 0;
        while (condition.Eval() != 0) mu.parser.Eval();
        benchmark::DoNotOptimize(i);
    }
};

void calc_while_script(benchmark::State& state) {
    CalcLoop loop;
    for (auto _ : state) {
        loop.interpreter.Execute();
        if (loop.interpreter.Error()) state.SkipWithError(loop.interpreter.ErrorText().c_str());
    }
}

// The two sides in alternating turns of a few milliseconds, so that the load of a shared
// machine falls on both alike; the figure is the median of the per-turn ratios of every
// repetition.
std::map<std::string, std::vector<double>>& paired_ratios() {
    static std::map<std::string, std::vector<double>> ratios;
    return ratios;
}

template <class Ours, class Theirs>
void paired(benchmark::State& state, const std::string& name, Ours ours, Theirs theirs) {
    // The thread's own processor time: a turn spent waiting for a processor counts nothing.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    auto timed = [&](auto& run) {
        const double start = now();
        run();
        return now() - start;
    };
    std::vector<double>& ratios = paired_ratios()[name];
    bool ours_first = false;
    for (auto _ : state) {
        ours_first = !ours_first;
        double a = 0, b = 0;
        if (ours_first) {
            a = timed(ours);
            b = timed(theirs);
        } else {
            b = timed(theirs);
            a = timed(ours);
        }
        ratios.push_back(a / b);
    }
}

void paired_assignment(benchmark::State& state) {
    TCalcul calc;
    calc.SetVariables(variable_lines(125));
    const std::string formula = "_TOOL_DIMENSION_:=8;";
    MuVariables mu(125);
    mu.parser.SetExpr("_TOOL_DIMENSION_=8");
    constexpr int kRounds = 20000;
    paired(
        state, "assignment",
        [&] {
            for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(calc.CalcToFloat(formula));
        },
        [&] {
            for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(mu.parser.Eval());
        });
}

void paired_while(benchmark::State& state) {
    CalcLoop ours;
    MuLoop theirs;
    paired(state, "while", [&] { ours.interpreter.Execute(); }, [&] { theirs.run(); });
}

// "7>H<F<F" repeated: with H, F and F7 unknown (as the formula would come from elsewhere: the
// first comparison records the error), holding numbers, and holding texts (each comparison
// fails to read numbers and compares the texts). The plain formula has the same tokens with
// + and - over numbers.
std::string repeated(const std::string& unit, std::int64_t length) {
    std::string text;
    while (static_cast<std::int64_t>(text.size() + unit.size()) <= length) text += unit;
    return text;
}
const char* const kChainUnit = "7>H<F<F";
const char* const kPlainUnit = "7+H-F-F";
const char* const kNumbers = "H=2\r\nF=3\r\nF7=4\r\n";
const char* const kTexts = "H=\"b\"\r\nF=\"a\"\r\nF7=\"c\"\r\n";

void evaluate_long(benchmark::State& state, const char* unit, const char* variables) {
    TCalcul calc;
    calc.SetVariables(variables);
    const std::string formula = repeated(unit, state.range(0));
    const bool unknown_names = *variables == 0;
    for (auto _ : state) {
        calc.SetFormula(formula);  // parsed once, then from the parse cache
        benchmark::DoNotOptimize(calc.Calc());
        if (calc.CalcError() != unknown_names) state.SkipWithError("unexpected outcome");
    }
}

void parse_long(benchmark::State& state, const char* unit) {
    TCalcul calc;
    const std::string formula = repeated(unit, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(calc.Test(formula));
}

void calc_chain_unknown(benchmark::State& state) { evaluate_long(state, kChainUnit, ""); }
void calc_chain_numbers(benchmark::State& state) { evaluate_long(state, kChainUnit, kNumbers); }
void calc_chain_texts(benchmark::State& state) { evaluate_long(state, kChainUnit, kTexts); }
void calc_plain(benchmark::State& state) { evaluate_long(state, kPlainUnit, kNumbers); }
void parse_chain(benchmark::State& state) { parse_long(state, kChainUnit); }
void parse_plain(benchmark::State& state) { parse_long(state, kPlainUnit); }

void muparser_while_loop(benchmark::State& state) {
    MuLoop loop;
    for (auto _ : state) loop.run();
}

BENCHMARK(calc_formula)->Arg(25)->Arg(125)->Arg(500);
BENCHMARK(muparser_formula)->Arg(25)->Arg(125)->Arg(500);
BENCHMARK(calc_assignment);
BENCHMARK(muparser_assignment);
BENCHMARK(calc_while_script)->Unit(benchmark::kMillisecond);
BENCHMARK(paired_assignment)->Iterations(41)->Unit(benchmark::kMillisecond);
BENCHMARK(paired_while)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(calc_chain_unknown)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(calc_chain_numbers)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(calc_chain_texts)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(calc_plain)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(parse_chain)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(parse_plain)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(muparser_while_loop)->Unit(benchmark::kMillisecond);

}  // namespace

// A long formula's time per character against that of 100 characters may be at most this.
constexpr double kLinearGrowth = 1.5;

int main(int argc, char** argv) {
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        std::string text = "\ncalculator time / muparser time (warm cache, same variables):\n";
        auto line = [&](const std::string& label, const std::string& ours, const std::string& theirs) {
            text += rt::format("  %-34s %s\n", {label, r.ratio_text(ours, theirs, 1)});
        };
        for (const char* n : {"25", "125", "500"})
            line(std::string(kFormula) + ", " + n + " variables", std::string("calc_formula/") + n,
                 std::string("muparser_formula/") + n);
        line("_TOOL_DIMENSION_:=8;", "calc_assignment", "muparser_assignment");
        line("WHILE script, 65000 passes", "calc_while_script", "muparser_while_loop");
        text += "in alternating turns, median of the turns' ratios over all repetitions:\n";
        for (const auto& [label, name] : {std::pair{"_TOOL_DIMENSION_:=8;", "assignment"},
                                          std::pair{"WHILE script, 65000 passes", "while"}}) {
            const auto it = paired_ratios().find(name);
            const double median = it == paired_ratios().end() ? 0 : median_of(it->second);
            text += rt::format("  %-34s %s\n", {label, median > 0 ? rt::format_float("0.00", median) : "n/a"});
        }
        text += "\nchain of comparisons / plain formula of the same length (per character: time per\n"
                "character against that of 100 characters, at most " +
                rt::format_float("0.0", kLinearGrowth) + " for linear growth):\n";
        const char* const chains[][3] = {{"unknown names", "calc_chain_unknown", "calc_plain"},
                                         {"numbers", "calc_chain_numbers", "calc_plain"},
                                         {"texts", "calc_chain_texts", "calc_plain"},
                                         {"parse", "parse_chain", "parse_plain"}};
        for (const auto& [label, chain, plain] : chains) {
            for (const char* n : {"100", "1000", "10000"}) {
                const std::string name = std::string(chain) + "/" + n;
                const std::string first = std::string(chain) + "/100";
                std::string growth = "n/a";
                if (r.seconds(name) > 0 && r.seconds(first) > 0) {
                    const double per_character = r.ratio(name, first) * 100 / std::stod(n);
                    growth = rt::format_float("0.00", per_character);
                    if (std::string(n) != "100")
                        growth += per_character <= kLinearGrowth ? ", linear" : ", faster than linear";
                }
                text += rt::format("  %-14s %5s characters: %s  (per character %s)\n",
                                   {label, n, r.ratio_text(name, std::string(plain) + "/" + n), growth});
            }
        }
        std::fputs(text.c_str(), stdout);
    });
}
