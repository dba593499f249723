/*
 * Turns curves into point lists. Segment counts go through curve_segments, and arcs are built by
 * turning the start point with rotate_point.
 */
#include "base/curve_flattening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/math_fpu.h"
#include "platform/runtime/int_rounding.h"

int curve_segments(double ratio) {
    if (IsNanOrInf(ratio)) return 1;
    // The clamp is done in int64 before narrowing, so a huge ratio cannot overflow int. A ratio of
    // 2.5 rounds to 2, 3.5 to 4, and 0.3 to 0, which is then raised to 1.
    return static_cast<int>(std::clamp<int64_t>(rt::round_half_even(std::fabs(ratio)), 1, max_curve_segments));
}

float4 bernstein3(double t) {
    const double s = 1 - t;
    return {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
}

std::vector<float2> flatten_bezier(const float2& p1, const float2& p2, const float2& p3, const float2& p4, int n) {
    n = std::clamp(n, 0, max_curve_segments);
    std::vector<float2> points(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // With n = 0 this divides 0 by 0, giving the NaN point.
        const float4 w = bernstein3(static_cast<double>(i) / n);
        points[i] = p1 * w.x + p2 * w.y + p3 * w.z + p4 * w.w;
    }
    return points;
}

float2 rotate_point(const float2& center, const float2& p, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const float2 d = p - center;
    return center + float2(d.x * c - d.y * s, d.y * c + d.x * s);
}

std::vector<float2> flatten_arc(const float2& start, const float2& center, double angle, double step) {
    const int count = curve_segments(angle / step);
    // Negated because rotate_point turns counter-clockwise. Angle π/2 with step π/8 gives 4
    // segments of -π/8 and 5 points, the last being start turned by -π/2.
    const double delta = -(angle / count);
    std::vector<float2> points(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) points[i] = rotate_point(center, start, delta * i);
    return points;
}

std::vector<float2> flatten_circle(const float2& center, double radius, double segments) {
    const int count = curve_segments(segments);
    std::vector<float2> points(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // The last point, at 2π, comes back to the first.
        const double a = 2 * std::numbers::pi * i / count;
        points[i] = float2(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return points;
}

float2 arc_center(const float2& p1, const float2& p2, double angle, bool left) {
    const float2 chord = p2 - p1;
    const double g = std::hypot(chord.x, chord.y);
    const float2 mid = (p1 + p2) * 0.5;
    const double r = g / (2 * std::sin(angle / 2));
    // h is the distance from the chord's midpoint to the centre: a chord of 2 with angle π/2 gives
    // r = √2 and h = 1.
    const double h = std::sqrt(r * r - (g / 2) * (g / 2));
    // Unit normal to the left of the chord; plain divisions, as a degenerate arc yields NaN.
    const float2 normal(-chord.y / g, chord.x / g);
    return left ? mid + h * normal : mid - h * normal;
}
