#include "base/polyline_simplification.h"

#include <cstddef>
#include <utility>

#include "base/math_fpu.h"
#include "base/point_markers.h"
#include "base/vector_functions.h"

namespace {

// Squared distance of p from the segment a-b; beyond an end it is the distance to that end.
double squared_distance_to_segment(const float2& p, const float2& a, const float2& b) {
    const float2 ab = b - a;
    const double length2 = dot(ab, ab);
    const float2 ap = p - a;
    const double s = dot(ap, ab);
    if (s <= 0) return dot(ap, ap);
    if (s > length2) {
        const float2 bp = p - b;
        return dot(bp, bp);
    }
    double ratio = s / length2;
    if (IsNanOrInf(ratio)) ratio = 0;
    const float2 d = p - (a + ab * ratio);
    return dot(d, d);
}

}  // namespace

std::vector<float2> simplify(double tolerance, std::span<const float2> points) {
    if (points.size() < 2) return {points.begin(), points.end()};
    const double t2 = tolerance * tolerance;
    TMarkers markers;
    markers.init(points);
    // The spans still to split, on an explicit stack: a polyline that keeps many points would
    // otherwise recurse as deep. The kept set does not depend on the order of the splits.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [i0, i1] = spans.back();
        spans.pop_back();
        if (i0 + 1 >= i1) continue;
        double farthest = 0;
        std::size_t index = i0;
        for (std::size_t i = i0 + 1; i < i1; ++i) {
            const double d = squared_distance_to_segment(points[i], points[i0], points[i1]);
            if (d > farthest) {  // the first of equal maxima wins
                farthest = d;
                index = i;
            }
        }
        if (farthest > t2) {
            markers.mark(index);
            spans.emplace_back(index, i1);
            spans.emplace_back(i0, index);
        }
    }
    return markers.copy(points);
}
