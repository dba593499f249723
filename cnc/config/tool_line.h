#pragma once
// One line of "Tools.txt": index, identifier, type, dimension, name, comment and three free
// parameters, separated by TABs.
#include <optional>
#include <string>
#include <string_view>

#include "cnc/model/tool_record.h"

inline constexpr std::size_t tool_line_min_fields = 6;
inline constexpr std::size_t tool_line_fields = 9;

struct ParsedToolLine {
    std::optional<TTool> tool;  // empty when the line cannot be read
    std::string problem;        // why not, or what was dropped from a line that was read
};

ParsedToolLine parse_tool_line(std::string_view line);
// All nine fields, the type by its name.
std::string format_tool_line(const TTool& tool);
