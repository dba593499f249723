/*
 * Checks simplify, which thins a polyline. It keeps both ends, splits at the point farthest from
 * the chord, and keeps a point only if it lies farther from its chord than the tolerance. A point
 * outside the span of its chord is measured to the chord's nearest end, and a chord of zero
 * length, as in a closed outline, is measured from its start. TMarkers records which indices of a
 * polygon to keep, starting with the first and last, and copies them out in order.
 */
#include "base/polyline_simplification.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/point_markers.h"

namespace {

using Points = std::vector<float2>;

TEST(PolylineSimplification, KeepsPointsFartherThanTheTolerance) {
    struct Case {
        const char* name;
        double tolerance;
        Points in, kept;
    };
    // A point exactly at the tolerance is dropped; only a larger distance keeps it. In "recursive
    // split", (2, 0) is the farthest point from the chord (0, 0) to (4, 2), at about 0.89. (1,
    // 0.5) then lies 0.5 from the first half's chord, and (3, 1) lies on the second half's chord.
    const Case cases[] = {
        {"collinear", 0.01, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
        {"tolerance 0 keeps a point off the chord", 0, {{0, 0}, {1, 1e-9}, {2, 0}}, {{0, 0}, {1, 1e-9}, {2, 0}}},
        {"tolerance 0 drops a point on the chord", 0, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
        {"exactly at the tolerance is dropped", 0.5, {{0, 0}, {1, 0.5}, {2, 0}}, {{0, 0}, {2, 0}}},
        {"just beyond the tolerance stays", 0.4375, {{0, 0}, {1, 0.5}, {2, 0}}, {{0, 0}, {1, 0.5}, {2, 0}}},
        {"beyond the start measured to the start", 0.5, {{0, 0}, {-1, 0}, {3, 0}}, {{0, 0}, {-1, 0}, {3, 0}}},
        {"beyond the end measured to the end", 0.5, {{0, 0}, {4, 0}, {3, 0}}, {{0, 0}, {4, 0}, {3, 0}}},
        {"near the end beyond it is dropped", 0.5, {{0, 0}, {3.25, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
        {"closed outline measured from its start", 0.1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        // The farthest point splits the span and each half is thinned on its own: (1, 0.5) lies on
        // the first chord but not on the second.
        {"recursive split", 0.1, {{0, 0}, {1, 0.5}, {2, 0}, {3, 1}, {4, 2}}, {{0, 0}, {1, 0.5}, {2, 0}, {4, 2}}},
        {"first of equal maxima wins", 0.5, {{0, 0}, {1, 1}, {2, 1}, {3, 0}}, {{0, 0}, {1, 1}, {3, 0}}},
        {"empty", 1, {}, {}},
        {"one point", 1, {{1, 2}}, {{1, 2}}},
    };
    for (const Case& c : cases) {
        const Points kept = simplify(c.tolerance, c.in);
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST(PolylineSimplification, MarkersKeepFirstLastAndMarkedInOrder) {
    const std::vector<float3> polygon{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    TMarkers markers;
    markers.init(polygon);
    EXPECT_EQ(markers.count(), 2u);
    // Marking the same index twice counts only once.
    markers.mark(2);
    markers.mark(2);
    EXPECT_EQ(markers.count(), 3u);
    EXPECT_EQ(markers.copy(polygon), (std::vector<float3>{{0, 0, 0}, {2, 0, 0}, {3, 0, 0}}));

    // Index 4 is past the four points, and copy needs a polygon of the size given to init.
    EXPECT_THROW(markers.mark(4), EListError);
    EXPECT_THROW(markers.copy(std::vector<float3>(3)), EListError);
}

}  // namespace
