#pragma once
// Curves of a CNC program as polylines: cubic Bézier curves, arcs and circles, and the centre of
// an arc given by its chord. Angles are in radians. Degenerate input gives non-finite
// coordinates, never an error.
#include <vector>

#include "base/vector_types.h"

// Upper bound of the segments of one flattened curve, whatever steps or counts come in.
inline constexpr int max_curve_segments = 1'000'000;

// |ratio| rounded half to even within [1, max_curve_segments]; NaN and infinities give 1: the
// segments of a curve flattened by a ratio of angle to step, or of a circle.
int curve_segments(double ratio);

// The cubic Bernstein weights ((1-t)³, 3t(1-t)², 3t²(1-t), t³).
float4 bernstein3(double t);

// n + 1 points at t = i / n from the end point p1 through the control points p2, p3 to the end
// point p4. n = 0 (or less) gives one NaN point; n is capped at max_curve_segments.
std::vector<float2> flatten_bezier(const float2& p1, const float2& p2, const float2& p3, const float2& p4, int n);

// p turned about center by the angle, counter-clockwise for a positive angle.
float2 rotate_point(const float2& center, const float2& p, double angle);

// The arc from start about center by the angle: count + 1 points, count = |angle / step| rounded
// half to even, at least 1 (also for a NaN or infinite ratio), at most max_curve_segments.
// A positive angle runs clockwise.
std::vector<float2> flatten_arc(const float2& start, const float2& center, double angle, double step);

// count + 1 points counter-clockwise from (center.x + radius, center.y) back to it; count is
// |segments| rounded half to even, bounded like flatten_arc.
std::vector<float2> flatten_circle(const float2& center, double radius, double segments);

// The centre of the arc from p1 to p2 spanning the angle, to the left of the direction p1 to p2
// when `left` is set, else to the right.
float2 arc_center(const float2& p1, const float2& p2, double angle, bool left);
