#pragma once
// The "=" labels beside the expression edits: the evaluated value with at most two decimals, in
// red when the expression has no number ("NAN").
#include <string>

class QLabel;

void show_formula_value(const std::string& formula, QLabel* label, bool blank_if_empty);
void show_number_value(double value, QLabel* label);
