/*
 * Keeps one calculator and one interpreter for the module, each made on first fetch, with the
 * interpreter bound to the calculator every time it is fetched. Values of formulas or numbers are
 * shown on a text sink, and release_calcul_cnc tears both down together with the error log.
 */
#include "cnc/expression/calcul_cnc.h"

#include <cmath>
#include <memory>

#include "cnc/expression/display_number.h"

namespace {
std::unique_ptr<TCalculCNC_2> g_calcul;
std::unique_ptr<TInterpreterCNC_2> g_interpreter;
}  // namespace

TCalculCNC_2& CalculCNC() {
    if (!g_calcul) g_calcul = std::make_unique<TCalculCNC_2>();
    create_calc_error_log();
    return *g_calcul;
}

TInterpreterCNC_2& InterpreterCNC() {
    if (!g_interpreter) g_interpreter = std::make_unique<TInterpreterCNC_2>();
    g_interpreter->SetCalcul(&CalculCNC());
    return *g_interpreter;
}

void show_number_value(double value, ITextSink& label) {
    label.set_text(display_number(value));
    // A NaN result is the only case shown in red; every other value shows in black.
    label.set_color(std::isnan(value) ? TextColor::red : TextColor::black);
}

void show_formula_value(const std::string& formula, ITextSink& label, bool blank_if_empty) {
    if (blank_if_empty && formula.empty()) {
        label.set_text(std::string());
        label.set_color(TextColor::black);
        return;
    }
    show_number_value(CalculCNC().CalcToFloat(formula), label);
}

void release_calcul_cnc() {
    // The interpreter is reset first because it holds a pointer to the calculator.
    g_interpreter.reset();
    g_calcul.reset();
    release_calc_error_log();
}
