#pragma once
// What the console says of an element: every expression beside the value it gives. Up to four
// lines: the error line (only for an element in error), the NAME line, the kind line (empty for
// a path and for the program), the SERIE line (only with an active series).
#include <string>
#include <vector>

#include "cnc/model/cnc_interfaces.h"

inline constexpr const char* console_error_line = "!!!----------ERROR----------!!!";

// Nothing for nil.
std::vector<std::string> console_lines(const ComPtr<IEntityCNC>& element);
