/*
 * Formats numbers through display_number_as, using the default pattern "0.##" where none is given;
 * points are formatted coordinate by coordinate into expression texts.
 */
#include "cnc/model/number_texts.h"

#include "cnc/expression/display_number.h"
#include "platform/runtime/number_text.h"

std::string format_number_as(double value, std::string_view pattern) { return display_number_as(value, pattern); }

std::string format_number(double value) { return format_number_as(value, display_number_pattern); }

TPoint2DExp float2_to_point2d_exp(const float2& value) {
    // Each coordinate is formatted alone: (12.3456, 3) gives {"12.35", "3"}.
    return {format_number(value.x), format_number(value.y)};
}

TPoint3DExp float3_to_point3d_exp(const float3& value) {
    return float3_to_point3d_exp_as(value, display_number_pattern);
}

TPoint3DExp float3_to_point3d_exp_as(const float3& value, std::string_view pattern) {
    return {format_number_as(value.x, pattern), format_number_as(value.y, pattern),
            format_number_as(value.z, pattern)};
}
