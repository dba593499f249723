#pragma once
// Arcs as the 3-D view draws them. The view steps along an arc by a fixed angle, but never makes
// more segments than a screen can show: an arc through many turns (or an absurd angle) repeats
// the same circle, and a million segments of it would only stall the view.
#include <vector>

#include "base/vector_types.h"

inline constexpr int max_view_arc_segments = 4096;

// flatten_arc with the step widened where the arc would need more than max_view_arc_segments.
std::vector<float2> flatten_view_arc(const float2& start, const float2& center, double angle, double step);
