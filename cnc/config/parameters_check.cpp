#include "cnc/config/parameters_check.h"

#include "cnc/config/built_in_parameters.h"
#include "cnc/config/parameters.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/text_case.h"

namespace {

std::string row_text(int index, const std::string& id) {
    std::string text = "Row " + rt::int_to_str(index + 1);
    if (!id.empty()) text += " (\"" + id + "\")";
    return text + ": ";
}

std::string duplicate_problem(const CParameters& table, int index, const std::string& id) {
    for (int earlier = 0; earlier < index; ++earlier)
        if (rt::equal_ignoring_case(table.parameter(earlier)->get_id(), id))
            return "row " + rt::int_to_str(earlier + 1) + " has the same name; give each parameter a name of its own.";
    return {};
}

// Why the name of a row the user can edit cannot stand, or nothing.
std::string name_problem(const std::string& id) {
    if (id.empty()) return "the parameter has no name.";
    // Rows with a built-in id are the built-in rows themselves: neither the file nor an edit
    // can give a user's row such a name.
    if (!is_built_in_parameter_id(id) && !is_parameter_name(id))
        return "\"" + id + "\" is not a valid parameter name: use letters, digits and \"_\", not starting with a digit.";
    return {};
}

std::string formula_problem(const CParameters& table, const ComPtr<IParameter>& row) {
    if (row->get_formula().empty()) return "the parameter has no formula.";
    for (const ParameterError& error : table.errors())
        if (error.id == row->get_id()) return error.message;
    return {};
}

}  // namespace

std::optional<ParameterProblem> first_parameter_problem(const CParameters& table) {
    for (int i = 0; i < table.count(); ++i) {
        const ComPtr<IParameter> row = table.parameter(i);
        const std::string id = row->get_id();
        // A locked row may be the later of two: the earlier one, which the user can rename, is
        // then named in the message.
        std::string problem = id.empty() ? std::string() : duplicate_problem(table, i, id);
        if (problem.empty() && !row->get_is_const()) problem = name_problem(id);
        if (!problem.empty()) return ParameterProblem{i, false, row_text(i, id) + problem};
        if (row->get_is_const()) continue;
        if (problem = formula_problem(table, row); !problem.empty())
            return ParameterProblem{i, true, row_text(i, id) + problem};
    }
    return std::nullopt;
}

std::optional<ParameterProblem> first_parameter_not_saved(const CParameters& table) {
    for (int i = 0; i < table.count(); ++i) {
        const ComPtr<IParameter> row = table.parameter(i);
        if (row->get_is_const() || !row->get_id().empty()) continue;
        // An empty row reads back as one.
        if (row->get_formula().empty() && row->get_description().empty()) continue;
        return ParameterProblem{i, false, row_text(i, {}) + "the parameter has no name."};
    }
    return std::nullopt;
}
