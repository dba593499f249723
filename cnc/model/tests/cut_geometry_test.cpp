/*
 * Tests the cut geometry helpers with worked numbers: band corners and offset points for each
 * compensation, NaN results for a zero-length segment, arc edge points by compensation, corner and
 * sweep, the direction marker, the first step of a drawn arc and the depth ramp along a Bezier
 * polyline.
 */
#include "cnc/model/cut_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/tests/expect_vector.h"

namespace {

TEST(CutGeometry, BandCornersFollowTheCompensation) {
    const float2 s{0, 0}, e{100, 0};
    struct Case {
        TCorrection correction;
        float2 c1, c2, c3, c4;
    };
    // A segment along +x, 10 wide: central puts 5 on each side, right puts the band below (y 0 to
    // -10) and left puts it above. c1 and c2 are the start corners, c3 and c4 the end corners.
    const Case cases[] = {
        {corrCentral, {0, 5}, {0, -5}, {100, 5}, {100, -5}},
        {corrRight, {0, 0}, {0, -10}, {100, 0}, {100, -10}},
        {corrLeft, {0, 10}, {0, 0}, {100, 10}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.correction);
        const auto band = band_corners(s, e, c.correction, 10);
        EXPECT_VEC_NEAR(band.c1, c.c1);
        EXPECT_VEC_NEAR(band.c2, c.c2);
        EXPECT_VEC_NEAR(band.c3, c.c3);
        EXPECT_VEC_NEAR(band.c4, c.c4);
    }
    // The normal turns with the segment: going down, left is +x.
    EXPECT_VEC_NEAR(band_corners({0, 10}, {0, 0}, corrLeft, 2).c1, float2{2, 10});
}

TEST(CutGeometry, OffsetPointAndMidpoint) {
    EXPECT_VEC_NEAR(offset_point({0, 0}, {100, 0}, corrLeft, 4), float2{0, 4});
    EXPECT_VEC_NEAR(offset_point({0, 0}, {100, 0}, corrRight, 4), float2{0, -4});
    EXPECT_VEC_NEAR(offset_point({1, 2}, {100, 0}, corrCentral, 4), float2{1, 2});
    EXPECT_VEC_NEAR(midpoint({0, 0}, {10, 4}), float2{5, 2});
}

TEST(CutGeometry, ZeroLengthSegmentGivesNanWithoutFailing) {
    // A start equal to its end has no direction. The start corner is still the start point, while
    // the points that need the normal come out NaN.
    const auto band = band_corners({3, 3}, {3, 3}, corrRight, 10);
    EXPECT_VEC_NEAR(band.c1, float2{3, 3});
    EXPECT_TRUE(std::isnan(band.c2.x));
    EXPECT_VEC_NEAR(offset_point({3, 3}, {3, 3}, corrCentral, 4), float2{3, 3});
    EXPECT_TRUE(std::isnan(direction_marker({3, 3}, {3, 3}, 1).tip.y));
    EXPECT_TRUE(std::isnan(arc_edge_points({0, 0}, {0, 0}, 6, corrCentral, 90, aLB, 1).q1.x));
}

TEST(CutGeometry, ArcEdgePointsBySideCornerAndAngle) {
    const float2 p{100, 0}, c{0, 0};
    struct Case {
        TCorrection correction;
        TCorner corner;
        double angle;
        float3 q1, q2;
    };
    // On a circle through (100,0) with width 6 at z 8, central spans 97..103, and left or right
    // spans 94..100 or 100..106. Flipping the sweep sign or the corner exchanges q1 and q2.
    const Case cases[] = {
        {corrCentral, aLB, 90, {97, 0, 8}, {103, 0, 8}},
        {corrCentral, aLB, -90, {103, 0, 8}, {97, 0, 8}},
        {corrCentral, aRB, 90, {103, 0, 8}, {97, 0, 8}},
        {corrLeft, aRT, 90, {94, 0, 8}, {100, 0, 8}},
        {corrLeft, aLT, 90, {106, 0, 8}, {100, 0, 8}},
        {corrRight, aLB, 90, {100, 0, 8}, {106, 0, 8}},
        {corrRight, aRB, -90, {100, 0, 8}, {106, 0, 8}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.correction << " " << k.corner << " " << k.angle);
        const auto q = arc_edge_points(p, c, 6, k.correction, k.angle, k.corner, 8);
        EXPECT_VEC_NEAR(q.q1, k.q1);
        EXPECT_VEC_NEAR(q.q2, k.q2);
    }
}

TEST(CutGeometry, DirectionMarkerPointsAlongTheCut) {
    const auto m = direction_marker({0, 0}, {0, 50}, 8);
    EXPECT_VEC_NEAR(m.b1, float3{-2, 0, 8});
    EXPECT_VEC_NEAR(m.b2, float3{2, 0, 8});
    EXPECT_VEC_NEAR(m.tip, float3{0, 10, 8});
}

TEST(CutGeometry, ArcFirstStepFollowsTheDrawnArc) {
    // A quarter circle of radius 100 drawn in steps of 0.09 rad: 17 steps.
    const float2 step = arc_first_step({100, 0}, {0, 0}, 90);
    // One of 17 steps over pi/2 is about 0.092 rad, so the first step stays on the radius-100
    // circle with |y| about 9.2.
    const double a = (M_PI / 2) / 17;
    EXPECT_NEAR(std::hypot(step.x, step.y), 100, 1e-9);
    EXPECT_NEAR(std::fabs(step.y), 100 * std::sin(a), 1e-9);
    // The opposite angle steps to the other side.
    EXPECT_NEAR(arc_first_step({100, 0}, {0, 0}, -90).y, -step.y, 1e-9);
}

TEST(CutGeometry, BezierPolylineRampsTheDepthOverThePoints) {
    // Collinear control points flatten to the two ends only, with z going from 2 to 5.
    const auto straight = bezier_polyline3d({0, 0}, {10, 0}, {20, 0}, {30, 0}, 2, 5);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_VEC_NEAR(straight[0], float3{0, 0, 2});
    EXPECT_VEC_NEAR(straight[1], float3{30, 0, 5});

    const auto curve = bezier_polyline3d({0, 0}, {0, 100}, {100, 100}, {100, 0}, 0, 10);
    ASSERT_GT(curve.size(), 4u);
    // With n points, point i lies at depth 10·i/(n−1), whatever n the flattening chose.
    const double step = 10.0 / static_cast<double>(curve.size() - 1);
    for (std::size_t i = 0; i < curve.size(); ++i) EXPECT_NEAR(curve[i].z, step * static_cast<double>(i), 1e-12);
    EXPECT_VEC_NEAR(curve.back(), float3{100, 0, 10});
}

}  // namespace
