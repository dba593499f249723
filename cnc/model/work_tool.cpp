#include "cnc/model/work_tool.h"

#include "cnc/expression/calcul_cnc.h"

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

double assign_tool_dimension(const std::string& dimension) {
    return CalculCNC().CalcToFloat("_TOOL_DIMENSION_:=" + dimension + ";");
}

void forget_tool_dimension() { CalculCNC().CalcToFloat("_TOOL_DIMENSION_:= NAN;"); }
