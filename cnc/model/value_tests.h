#pragma once
// Tests for values that could not be computed. Infinite values count as numbers here.
#include <cmath>
#include <cstdint>

#include "base/vector_types.h"

// The integer that stands for "no value".
inline constexpr int32_t nan_int = -2147483647;

inline bool float2_has_nan(const float2& value) { return std::isnan(value.x) || std::isnan(value.y); }
inline bool float3_has_nan(const float3& value) {
    return std::isnan(value.x) || std::isnan(value.y) || std::isnan(value.z);
}
constexpr bool is_nan_int(int32_t value) { return value == nan_int; }
