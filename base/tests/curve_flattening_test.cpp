/*
 * Tests Bézier, arc and circle flattening, point rotation and arc centres. Each test checks the
 * direction a curve turns and how segment counts are clamped. Non-positive or non-finite counts
 * shrink to the minimum, and huge counts stop at max_curve_segments.
 */
#include "base/curve_flattening.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/tests/expect_vector.h"

namespace {

constexpr double pi = std::numbers::pi;
const double nan = std::nan("");
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(CurveFlattening, BezierPointsRunFromStartToEnd) {
    // Four segments give five points, and with evenly spaced controls the middle point at t = 0.5
    // falls at x = 1.5.
    const auto straight = flatten_bezier({0, 0}, {1, 0}, {2, 0}, {3, 0}, 4);
    ASSERT_EQ(straight.size(), 5u);
    EXPECT_VEC_NEAR(straight.front(), float2(0, 0));
    EXPECT_VEC_NEAR(straight[2], float2(1.5, 0));
    EXPECT_VEC_NEAR(straight.back(), float2(3, 0));

    // The control points pull the curve without being reached.
    const auto arch = flatten_bezier({0, 0}, {0, 1}, {1, 1}, {1, 0}, 2);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = (3 + 1)/8 = 0.5 and y = (3 +
    // 3)/8 = 0.75.
    EXPECT_VEC_NEAR(arch[1], float2(0.5, 0.75));
}

TEST(CurveFlattening, BezierCountIsBounded) {
    // A count of zero or below gives one NaN point rather than an empty list.
    for (int n : {0, -1, INT_MIN}) {
        const auto points = flatten_bezier({0, 0}, {1, 0}, {2, 0}, {3, 0}, n);
        ASSERT_EQ(points.size(), 1u) << n;
        EXPECT_TRUE(std::isnan(points[0].x)) << n;
    }
    EXPECT_EQ(flatten_bezier({0, 0}, {1, 0}, {2, 0}, {3, 0}, INT_MAX).size(), max_curve_segments + 1u);
}

TEST(CurveFlattening, ArcPositiveAngleRunsClockwise) {
    const auto quarter = flatten_arc({1, 0}, {0, 0}, pi / 2, 0.09);
    ASSERT_EQ(quarter.size(), 18u);  // 1.5708 / 0.09 = 17.45 -> 17 segments
    EXPECT_VEC_NEAR(quarter.front(), float2(1, 0));
    EXPECT_LT(quarter[1].y, 0);
    EXPECT_VEC_NEAR(quarter.back(), float2(0, -1));

    const auto back = flatten_arc({1, 0}, {0, 0}, -pi / 2, 0.09);
    EXPECT_GT(back[1].y, 0);
    EXPECT_VEC_NEAR(back.back(), float2(0, 1));

    // Starting at (3, 1) and turning half a circle about (2, 1) ends on the far side, at (1, 1).
    const auto offset = flatten_arc({3, 1}, {2, 1}, pi, 1.0);
    EXPECT_VEC_NEAR(offset.back(), float2(1, 1));
}

TEST(CurveFlattening, ArcPointCount) {
    struct Case {
        double angle, step;
        std::size_t points;
    };
    // Under the same rounding, 3.5 becomes 4 segments (5 points). The angle's sign does not change
    // the count, and each zero, infinite or NaN ratio falls back to one segment.
    const Case cases[] = {
        {1.0, 5.0, 2},     // step larger than the angle: start and end
        {2.5, 1.0, 3},     // halves to the even neighbour
        {3.5, 1.0, 5},
        {-2.5, 1.0, 3},
        {0.0, 1.0, 2},
        {1.0, 0.0, 2},     // infinite ratio
        {0.0, 0.0, 2},     // NaN ratio
        {nan, 0.1, 2},
        {inf, 0.1, 2},
        {1.0, nan, 2},
        {1e300, 1e-3, max_curve_segments + 1u},
        {-1e20, 1.0, max_curve_segments + 1u},
    };
    for (const Case& c : cases) {
        const auto points = flatten_arc({1, 0}, {0, 0}, c.angle, c.step);
        EXPECT_EQ(points.size(), c.points) << c.angle << " / " << c.step;
    }
}

TEST(CurveFlattening, CircleRunsCounterClockwise) {
    // Four segments on the unit circle start at angle 0 and visit 90, 180 and 270 degrees, and the
    // last point repeats the first.
    const auto square = flatten_circle({0, 0}, 1, 4);
    ASSERT_EQ(square.size(), 5u);
    const float2 expected[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_VEC_NEAR(square[i], expected[i]);

    const auto shifted = flatten_circle({2, 3}, 2, 20);
    ASSERT_EQ(shifted.size(), 21u);
    // With 20 segments, point 5 lies at 90 degrees: (2, 3) + 2 * (0, 1) = (2, 5).
    EXPECT_VEC_NEAR(shifted[5], float2(2, 5));

    struct Case {
        double segments;
        std::size_t points;
    };
    // Counts of 0, NaN and minus infinity give one segment, 2.5 gives 2, -4 gives 4, and 1e300 is
    // capped. Every list closes back at the start, (1, 0).
    const Case counts[] = {{0, 2}, {2.5, 3}, {-4, 5}, {nan, 2}, {-inf, 2}, {1e300, max_curve_segments + 1u}};
    for (const Case& c : counts) {
        const auto points = flatten_circle({0, 0}, 1, c.segments);
        EXPECT_EQ(points.size(), c.points) << c.segments;
        EXPECT_VEC_NEAR(points.back(), float2(1, 0));
    }
}

TEST(CurveFlattening, RotatePointTurnsCounterClockwise) {
    EXPECT_VEC_NEAR(rotate_point({0, 0}, {1, 0}, pi / 2), float2(0, 1));
    // Rotating (2, 1) about (1, 1) by pi gives (0, 1).
    EXPECT_VEC_NEAR(rotate_point({1, 1}, {2, 1}, pi), float2(0, 1));
    EXPECT_VEC_NEAR(rotate_point({1, 1}, {2, 1}, -pi / 2), float2(1, 0));
}

TEST(CurveFlattening, ArcCenterSide) {
    struct Case {
        double angle;
        bool left;
        float2 center;
    };
    // For the chord from (0, 0) to (2, 0), the half chord is 1. An angle of pi puts the centre at
    // the midpoint. An angle of pi/2 puts it 1 away from the midpoint, at +y on the left of travel
    // and at -y on the right.
    const Case cases[] = {
        {pi, true, {1, 0}},
        {pi / 2, true, {1, 1}},
        {pi / 2, false, {1, -1}},
    };
    for (const Case& c : cases) EXPECT_VEC_NEAR(arc_center({0, 0}, {2, 0}, c.angle, c.left), c.center);
    // The centre lies to the left of travel, whichever way the chord points.
    EXPECT_VEC_NEAR(arc_center({0, 2}, {0, 0}, pi / 2, true), float2(1, 1));

    // Degenerate arcs give non-finite coordinates instead of raising.
    const float2 flat = arc_center({0, 0}, {2, 0}, 0, true);
    EXPECT_FALSE(std::isfinite(flat.x) && std::isfinite(flat.y));
    const float2 same = arc_center({1, 1}, {1, 1}, pi / 2, true);
    EXPECT_FALSE(std::isfinite(same.x) && std::isfinite(same.y));
}

}  // namespace
