/*
 * Converts between one Tools.txt line and a TTool. parse_tool_line splits the line and either
 * rejects it with a reason or returns the tool with a note of anything dropped. format_tool_line
 * writes all nine fields back.
 */
#include "cnc/config/tool_line.h"

#include <limits>
#include <vector>

#include "cnc/config/text_table.h"
#include "cnc/model/enum_texts.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"

ParsedToolLine parse_tool_line(std::string_view line) {
    // Checked first, since split_fields would turn a blank line into one empty field and the
    // report would give a field count instead.
    if (line.empty()) return {std::nullopt, "the line is blank"};
    const std::vector<std::string> fields = split_fields(line);
    if (fields.size() < tool_line_min_fields)
        return {std::nullopt, "it holds " + rt::int_to_str(static_cast<std::int64_t>(fields.size())) +
                                  " fields where at least 6 are needed"};
    // The index is read as 64 bits and range-checked, so a value such as 99999999999 is rejected
    // with the same message as text that is no number.
    std::int64_t index = 0;
    if (!rt::try_str_to_int(fields[0], index) || index < std::numeric_limits<std::int32_t>::min() ||
        index > std::numeric_limits<std::int32_t>::max())
        return {std::nullopt, "the tool index \"" + fields[0] + "\" is not an integer"};

    TTool tool;
    tool.tool_indx = static_cast<std::int32_t>(index);
    tool.tool_idt = fields[1];
    tool.tool_type = work_type_from_text(fields[2]);
    tool.tool_dimension = fields[3];
    tool.tool_name = fields[4];
    tool.tool_comment = fields[5];
    // Fields 7 to 9 are optional. With 7 fields only tool_param01 is set and the other parameters
    // stay empty; fields past the ninth are never copied.
    std::string* params[] = {&tool.tool_param01, &tool.tool_param02, &tool.tool_param03};
    for (std::size_t i = tool_line_min_fields; i < fields.size() && i < tool_line_fields; ++i)
        *params[i - tool_line_min_fields] = fields[i];

    std::string problem;
    // At most one note is given: too many fields takes precedence over an unknown type, and in
    // both cases the tool is still returned.
    if (fields.size() > tool_line_fields)
        problem = "it holds " + rt::int_to_str(static_cast<std::int64_t>(fields.size())) +
                  " fields; those after the ninth are not kept";
    else if (tool.tool_type == ttUndefined)
        problem = "the tool type \"" + fields[2] + "\" is none of Drill, Cut, Milling; the tool is not saved again";
    return {std::move(tool), std::move(problem)};
}

// Always nine fields, so a six-field line read in is saved with three trailing empty fields.
std::string format_tool_line(const TTool& tool) {
    return join_fields({rt::int_to_str(tool.tool_indx), tool.tool_idt, work_type_text(tool.tool_type),
                        tool.tool_dimension, tool.tool_name, tool.tool_comment, tool.tool_param01,
                        tool.tool_param02, tool.tool_param03});
}
