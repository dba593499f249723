#include "cnc/model/number_texts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/number_text.h"

std::string format_number_as(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return rt::float_to_str(value);
    // The count of thousandths is a 32-bit integer; beyond its range the value goes to the
    // pattern as it is rather than being clamped to a wrong number.
    const std::int64_t thousandths = rt::round_half_even(value * 1000);
    if (thousandths >= std::numeric_limits<std::int32_t>::min() &&
        thousandths <= std::numeric_limits<std::int32_t>::max())
        value = static_cast<double>(thousandths) * 0.001;
    return rt::format_float(pattern, value);
}

std::string format_number(double value) { return format_number_as(value, display_number_pattern); }

TPoint2DExp float2_to_point2d_exp(const float2& value) {
    return {format_number(value.x), format_number(value.y)};
}

TPoint3DExp float3_to_point3d_exp(const float3& value) {
    return float3_to_point3d_exp_as(value, display_number_pattern);
}

TPoint3DExp float3_to_point3d_exp_as(const float3& value, std::string_view pattern) {
    return {format_number_as(value.x, pattern), format_number_as(value.y, pattern),
            format_number_as(value.z, pattern)};
}
