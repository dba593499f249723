#pragma once
// The "=" labels beside the expression edits: the evaluated value with at most two decimals, in
// red when the expression has no number ("NAN").
#include <string>

#include "cnc/model/tool_record.h"

class QLabel;

void show_formula_value(const std::string& formula, QLabel* label, bool blank_if_empty);
void show_number_value(double value, QLabel* label);
// The value as its full general text ("12.3333333333333"), the colour left as it is: what
// Enter in a depth edit shows.
void show_plain_value(double value, QLabel* label);
// A size the tool is wider than (a drilling's diameter, a cut's width) is marked "! 6 !" in red.
// The tool's dimension is read as the number typed into the tool table (0 when it holds none).
void mark_size_below_tool(double size, const TTool& tool, QLabel* label);
