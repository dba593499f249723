#include "cnc/config/parameter.h"

#include <cmath>
#include <limits>
#include <optional>

#include "cnc/config/built_in_parameters.h"
#include "cnc/config/parameters.h"
#include "cnc/config/text_table.h"
#include "cnc/expression/calcul_cnc.h"
#include "platform/runtime/text_case.h"

bool is_parameter_name(std::string_view id) {
    if (id.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(id[0])) return false;
    for (char c : id)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

void check_parameter_id(std::string_view id) {
    check_parameter_text(id, "name");
    // The file never holds a built-in id: such a row would be gone at the next load.
    if (is_built_in_parameter_id(id))
        throw EParameterError("\"" + std::string(id) + "\" is the name of a built-in parameter");
}

void check_parameter_text(std::string_view text, std::string_view what) {
    if (!fits_table_field(text))
        throw EParameterError("The parameter's " + std::string(what) + " cannot hold a TAB or a line break");
}

double CParameter::get_value() {
    // A row the table's run refused (it sets another row, or is not finite) has no value anywhere.
    if (_owner && !_id.empty())
        for (const ParameterError& error : _owner->errors())
            if (rt::equal_ignoring_case(error.id, _id)) return std::numeric_limits<double>::quiet_NaN();
    TCalculCNC_2& calculator = CalculCNC();
    // Showing a value must not assign: a formula "1;L:=5" would set L for every formula.
    std::optional<CalcVariables> kept;
    if (_formula.find(":=") != std::string::npos) kept = calculator.VariableList();
    double value = std::numeric_limits<double>::quiet_NaN();
    try {
        value = calculator.CalcToFloat(_formula);
    } catch (const std::exception&) {
    }
    if (kept) calculator.VariableList() = std::move(*kept);
    return value;
}

bool CParameter::get_is_nan() { return std::isnan(get_value()); }

void CParameter::set_id(const std::string& value) {
    if (value == _id) return;
    check_parameter_id(value);
    _id = value;
    changed();
}

void CParameter::set_formula(const std::string& value) {
    if (value == _formula) return;
    check_parameter_text(value, "formula");
    _formula = value;
    changed();
}

void CParameter::set_description(const std::string& value) {
    if (value == _description) return;
    check_parameter_text(value, "description");
    _description = value;
    changed();
}

void CParameter::changed() {
    if (_owner) _owner->update(true);
}
