#pragma once
// Thins a polyline out: keeps the first and the last point and, recursively, the point farthest
// from the segment between two kept points when it lies more than the tolerance away from it.
#include <span>
#include <vector>

#include "base/vector_types.h"

// The kept points in their input order. Fewer than two points come back unchanged.
std::vector<float2> simplify(double tolerance, std::span<const float2> points);
