#pragma once
// Why an element is in error, told the way a user can act on it: which of its values cannot
// be computed and from which formula. The values are looked at in the order the element's
// error check evaluates them.
#include <optional>
#include <string>

#include "cnc/model/entity_interfaces.h"

struct TEntityFault {
    std::string value;    // "depth", "width", "start point" ...
    std::string formula;  // the formula as stored; empty when the element gives none
    std::string cause;    // what went wrong beyond "no number", e.g. the calculator's error text
    // The fault is in a value that decides whether the element is machined at all (its activity
    // or its series).
    bool decides_selection = false;

    // E.g. `depth "13/"abc"" gives no number (invalid formule)`.
    std::string text() const;
};

// The first value of an element in error that cannot be computed; none when every value can.
// A work without a tool counts as a fault here, so ask only about elements in error.
std::optional<TEntityFault> find_entity_fault(IEntityCNC& element);
