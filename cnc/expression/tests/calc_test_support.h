#pragma once
// Evaluates formulas on a fresh calculator and reports what a caller sees.
#include <ostream>
#include <string>

#include "cnc/expression/calcul.h"

struct CalcOutcome {
    std::string result;
    std::string error;  // CalcErrorText, empty when CalcError is not set
    bool operator==(const CalcOutcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CalcOutcome& o) {
    return out << "{result \"" << o.result << "\", error \"" << o.error << "\"}";
}

inline CalcOutcome run_calc(TCalcul& calc, const std::string& formula) {
    calc.SetFormula(formula);
    CalcOutcome o;
    o.result = calc.Calc();
    if (calc.CalcError()) o.error = calc.CalcErrorText();
    return o;
}

inline CalcOutcome run_calc(const std::string& formula, const std::string& variables = "") {
    TCalcul calc;
    calc.SetVariables(variables);
    return run_calc(calc, formula);
}

// A table row: formula, expected result, expected error text (empty for none).
struct CalcCase {
    const char* formula;
    const char* result;
    const char* error = "";
};
