#pragma once
// The 25 rows every parameter table starts with: the plate's sizes and their aliases, the
// mirror variables of the model and a few editable samples. They are never written to the
// parameter file, so every load restores them.
#include <array>
#include <string_view>

struct TParamDefinition {
    std::string_view pd_id;
    std::string_view pd_value;  // formula
    std::string_view pd_desc;
    std::string_view pd_lock;   // "-1" locked, "0" editable
};

extern const std::array<TParamDefinition, 25> built_in_parameters;

// One of the 25 ids, in any letter case.
bool is_built_in_parameter_id(std::string_view id);
