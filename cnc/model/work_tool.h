#pragma once
// The tool of a work: looked up in the tool table by its index on every read, and made known to
// the formulas evaluated next through the calculator variable "_TOOL_DIMENSION_".
#include <cstdint>
#include <optional>
#include <string>

#include "cnc/model/tool_record.h"

// The tool table lives with the settings, a layer above the model: the tool table module
// installs its lookup here when it makes the table (nil uninstalls it). The lookup gives the
// empty tool (index -1) for an index the table does not hold; without a lookup no index is found.
using ToolTableLookup = TTool (*)(int32_t index);
void set_tool_table_lookup(ToolTableLookup lookup);

// The table's tool of that index; nothing when the table has none (index -1 never has one).
std::optional<TTool> table_tool(int32_t index);

// A tool index the table does not hold: the index and identifier stay as stored, so that the
// reference survives saving the program until the tool is back in the table; the size and
// texts are unknown. Readers tell it from a found tool with table_tool.
TTool missing_tool(const TTool& stored, TToolType type);

// The size a tool's dimension text holds: a plain number with "." or "," as the decimal
// separator ("8.5", "8,5"), blanks around it ignored; NaN for anything else. The text is typed
// into the tool table by hand, so it is read as a number and never evaluated as a formula.
double tool_dimension_value(const std::string& dimension);
// Makes the tool size (tool_dimension_value) the value of the calculator variable
// "_TOOL_DIMENSION_" and returns it; a dimension without a number leaves the variable NaN.
double assign_tool_dimension(const std::string& dimension);
// Evaluates "_TOOL_DIMENSION_:= NAN;": what is evaluated next has no tool size.
void forget_tool_dimension();
