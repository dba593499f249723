#include "cnc/model/work_tool.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "cnc/expression/calcul_cnc.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_settings.h"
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

namespace {

// The assignment of that tool dimension, parsed once per dimension text and decimal separator:
// every work sets the size again whenever its tool is read, and a table holds few sizes.
struct Assignment {
    PreparedFormula formula;
    bool sized;  // the dimension holds a number
    // The last run, when it left the calculator as it found it: from the state it left, a run
    // changes nothing again and gives the same value.
    struct {
        bool changed_nothing = false;
        TCalcul::RunState after;
        double value = 0;
    } last;
};

Assignment& tool_dimension_assignment(const std::string& dimension) {
    static std::string separator;
    static std::unordered_map<std::string, Assignment> assignments;
    const std::string& current = rt::current_format_settings().decimal_separator;
    if (current != separator || assignments.size() > 256) {
        assignments.clear();
        separator = current;
    }
    auto found = assignments.find(dimension);
    if (found != assignments.end()) return found->second;
    const double size = tool_dimension_value(dimension);
    static const rt::FormatSettings point{};  // "." whatever the user's settings
    std::string text = std::isnan(size) ? "_TOOL_DIMENSION_:= NAN;"
                                        : "_TOOL_DIMENSION_:=" + rt::float_to_str(size, point) + ";";
    return assignments.emplace(dimension, Assignment{prepare_formula(std::move(text)), !std::isnan(size)})
        .first->second;
}

// Works mostly set the size their neighbour set already, and every segment read forgets it
// again with mostly nothing in between: such a run is skipped. While no variable is called
// "NAN", the assignment of no size stores the empty text and logs the unknown name, reading
// nothing but the variables; a size's assignment reads nothing.
double run_assignment(Assignment& assignment) {
    TCalcul& calculator = CalculCNC();
    const TCalcul::RunState before = calculator.StateOfRun();
    // Equal states hold the same variables: NAN is as unknown as when the run was taken.
    if (assignment.last.changed_nothing && before == assignment.last.after) return assignment.last.value;
    const double value = calculator.CalcToFloat(assignment.formula);
    assignment.last.after = calculator.StateOfRun();
    assignment.last.value = value;
    assignment.last.changed_nothing = before == assignment.last.after && calculator.VariableList().find("NAN") < 0;
    return value;
}

}  // namespace

double assign_tool_dimension(const std::string& dimension) {
    Assignment& assignment = tool_dimension_assignment(dimension);
    const double value = run_assignment(assignment);
    return assignment.sized ? value : std::numeric_limits<double>::quiet_NaN();
}

void forget_tool_dimension() { run_assignment(tool_dimension_assignment(std::string())); }
