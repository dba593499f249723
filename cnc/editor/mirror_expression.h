#pragma once
// The mirror of one expression: wrapped in a mirror variable of the parameter table, so that
// the mirrored program follows later changes of the panel size, and unwrapped again by a second
// mirror. Nothing is evaluated.
#include <string>
#include <string_view>

// Each is followed by the mirrored expression and " )".
inline constexpr std::string_view mirror_group_prefix = "_MIR_GROUP_*(";      // offset negated
inline constexpr std::string_view mirror_work_x_prefix = "_MIR_WORK_X_-(";    // x from the other end
inline constexpr std::string_view mirror_work_y_prefix = "_MIR_WORK_Y_-(";    // y from the other end
inline constexpr std::string_view mirror_angle_x_prefix = "_MIR_ANGLE_X_-(";  // angle a to 180 - a
inline constexpr std::string_view mirror_angle_y_prefix = "_MIR_ANGLE_Y_-(";  // angle a to -a
inline constexpr std::string_view mirror_arc_angle_prefix = "_MIR_ARC_ANGLE_*(";  // sweep reversed

// The expression without its blanks is the prefix, a term and the ")" that closes the prefix's
// "(" (a sum such as "_MIR_WORK_X_-(a)+(b)" is not).
bool is_mirrored_expression(std::string_view expression, std::string_view prefix);

// A mirrored expression gives its term back (without blanks); any other is wrapped as
// prefix + expression + " )". A blank expression stays as it is.
std::string mirror_expression(const std::string& expression, std::string_view prefix);
