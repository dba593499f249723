/*
 * Defines the 25 built-in parameter rows and a letter-case-blind test of whether an id is one of
 * them. Each row gives an id, a formula, a description and a lock flag; the plate sizes LPX, LPY
 * and LPZ have empty formulas, and their aliases have formulas that name a size.
 */
#include "cnc/config/built_in_parameters.h"

#include <algorithm>

#include "platform/runtime/text_case.h"

namespace {
// The three descriptions shared by the size rows and their aliases; the views point into string
// literals, so they stay valid for the whole program.
constexpr std::string_view width = "Element dimension width";
constexpr std::string_view length = "Element dimension length";
constexpr std::string_view depth = "Element dimension depth";
}  // namespace

const std::array<TParamDefinition, 25> built_in_parameters = {{
    {"LPX", "", width, "-1"},
    {"LPY", "", length, "-1"},
    {"LPZ", "", depth, "-1"},
    {"DX", "LPX", length, "-1"},
    {"DY", "LPY", width, "-1"},
    {"DZ", "LPZ", depth, "-1"},
    {"X", "LPX", length, "-1"},
    {"Y", "LPY", width, "-1"},
    {"Z", "LPZ", depth, "-1"},
    {"L", "LPX", length, "-1"},
    {"W", "LPY", width, "-1"},
    {"D", "LPZ", depth, "-1"},
    {"H", "LPY", width, "-1"},
    {"_MIR_GROUP_", "-1", "Parameter for group mirror", "-1"},
    {"_MIR_WORK_X_", "LPX", "Parameter for work mirror", "-1"},
    {"_MIR_WORK_Y_", "LPY", "Parameter for work mirror", "-1"},
    {"_MIR_ANGLE_X_", "180", "Parameter for angle mirror", "-1"},
    {"_MIR_ANGLE_Y_", "0", "Parameter for angle mirror", "-1"},
    {"_MIR_ARC_ANGLE_", "-1", "Parameter for arcus angle mirror", "-1"},
    {"A", "10", "Param A", "0"},
    {"B", "15", "Param B", "0"},
    {"C", "A+B", "Sum A and B. Correct is 25", "0"},
    {"Middle_X", "LPX/2", "Middle X", "0"},
    {"Middle_Y", "LPY/2", "Middle Y", "0"},
    {"Middle_Z", "LPZ/2", "Middle Z", "0"},
}};

// A linear scan over the 25 rows, comparing ids without regard to letter case: "lpx" and "Lpx"
// both match the row "LPX".
bool is_built_in_parameter_id(std::string_view id) {
    return std::any_of(built_in_parameters.begin(), built_in_parameters.end(),
                       [&](const TParamDefinition& d) { return rt::equal_ignoring_case(d.pd_id, id); });
}
