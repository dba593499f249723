#pragma once
// The CNC model counts in millimetres, the 3-D view and the host in metres.
#include <string_view>

#include "base/vector_types.h"

constexpr double mm_to_m(double value) { return value * 0.001; }
constexpr double m_to_mm(double value) { return value * 1000; }
constexpr float2 float2_mm_to_m(const float2& value) { return value * 0.001; }
constexpr float3 float3_mm_to_m(const float3& value) { return value * 0.001; }
constexpr float2 float2_m_to_mm(const float2& value) { return value * 1000.0; }
constexpr float3 float3_m_to_mm(const float3& value) { return value * 1000.0; }
constexpr float3 vector_mm_to_m(const float3& value) { return float3_mm_to_m(value); }

// Millimetres rounded as the pattern shows them (format_number_as of value × 1000, read back).
// A pattern whose text does not read back as a number raises EConvertError.
double m_to_mm_by_format(double value, std::string_view pattern);
