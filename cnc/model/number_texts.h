#pragma once
// Numbers as the user sees them and as they are written into program expressions: rounded to
// thousandths, then to the pattern's decimals ("0.##": at most two), with the current number
// format settings.
#include <string>
#include <string_view>

#include "base/vector_types.h"
#include "cnc/model/expression_point.h"

inline constexpr std::string_view display_number_pattern = "0.##";

// 12.3456 -> "12.35", 3 -> "3"; "NAN", "INF", "-INF" for values that are not finite.
std::string format_number(double value);
std::string format_number_as(double value, std::string_view pattern);

TPoint2DExp float2_to_point2d_exp(const float2& value);
TPoint3DExp float3_to_point3d_exp(const float3& value);
TPoint3DExp float3_to_point3d_exp_as(const float3& value, std::string_view pattern);
