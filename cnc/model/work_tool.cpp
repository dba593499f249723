#include "cnc/model/work_tool.h"

#include <cmath>
#include <limits>

#include "cnc/expression/calcul_cnc.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"

namespace {
ToolTableLookup tool_table_lookup = nullptr;
}

void set_tool_table_lookup(ToolTableLookup lookup) { tool_table_lookup = lookup; }

std::optional<TTool> table_tool(int32_t index) {
    if (index == -1 || !tool_table_lookup) return std::nullopt;
    TTool tool = tool_table_lookup(index);
    if (tool.tool_indx == -1) return std::nullopt;
    return tool;
}

TTool missing_tool(const TTool& stored, TToolType type) {
    TTool tool = empty_tool(type);
    tool.tool_indx = stored.tool_indx;
    tool.tool_idt = stored.tool_idt;
    return tool;
}

double tool_dimension_value(const std::string& dimension) {
    double value = 0;
    if ((rt::try_str_to_float(dimension, value, '.') || rt::try_str_to_float(dimension, value, ',')) &&
        std::isfinite(value))
        return value;
    return std::numeric_limits<double>::quiet_NaN();
}

double assign_tool_dimension(const std::string& dimension) {
    const double size = tool_dimension_value(dimension);
    if (std::isnan(size)) {
        forget_tool_dimension();
        return size;
    }
    static const rt::FormatSettings point{};  // "." whatever the user's settings
    return CalculCNC().CalcToFloat("_TOOL_DIMENSION_:=" + rt::float_to_str(size, point) + ";");
}

void forget_tool_dimension() { CalculCNC().CalcToFloat("_TOOL_DIMENSION_:= NAN;"); }
