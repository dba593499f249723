#pragma once
// What keeps a row of the parameter table from working as meant: a row without a name, with a
// name that is no parameter name or that an earlier row has too (the later row overrides the
// earlier one in every formula), or with a formula that gives the row no value.
#include <optional>
#include <string>

class CParameters;

struct ParameterProblem {
    int index;            // the row
    bool in_formula;      // the formula is at fault, not the name
    std::string message;  // "Row 27 ("K"): ..."
};

// The first such row in table order. A locked row is only at fault for a name an earlier row
// has too.
std::optional<ParameterProblem> first_parameter_problem(const CParameters& table);

// The first row the user can edit that holds a formula or a description but no name, which no
// formula can refer to; a row left empty is kept as it is. The setters refuse the names that
// "Parameters.txt" could not give back.
std::optional<ParameterProblem> first_parameter_not_saved(const CParameters& table);
