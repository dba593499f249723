#pragma once
// Free functions on the vector records.
#include <span>

#include "base/vector_types.h"

// Component-wise minimum and maximum of the points: the corners of their bounding box.
// An empty list raises EListError.
float2 min_corner(std::span<const float2> points);
float2 max_corner(std::span<const float2> points);

double dot(const float2& a, const float2& b);
float3 cross(const float3& a, const float3& b);

// The vector scaled to length 1; a zero (or non-finite) vector raises EZeroDivide.
float2 normalize(const float2& v);
float3 normalize(const float3& v);

// The point divided by its last component; raises EZeroDivide when that is 0.
float2 dehomogenize(const float3& p);
float3 dehomogenize(const float4& p);
