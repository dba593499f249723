// The view's curves from kept tables: the very points of the model's flattening, also when the
// tables kept are replaced by others and asked for again.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "base/curve_flattening.h"
#include "cnc/view/view_flattening.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Bit for bit: the signs of zeros and NaNs count.
void expect_same_points(const std::vector<float2>& expected, const std::vector<float2>& actual) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint64_t>(actual[i].x), std::bit_cast<uint64_t>(expected[i].x)) << "point " << i;
        EXPECT_EQ(std::bit_cast<uint64_t>(actual[i].y), std::bit_cast<uint64_t>(expected[i].y)) << "point " << i;
    }
}

TEST(ViewFlattener, GivesTheModelsPointsWhateverTablesItKeptBefore) {
    struct Arc {
        float2 start, centre;
        double angle, step;
    };
    // More angles and steps than it keeps tables of, each asked for twice: the second time from
    // a table made anew after others took its place, or from the one kept.
    const std::vector<Arc> arcs = {
        {{10, 0}, {0, 0}, pi / 2, 0.09},     {{3, 1}, {2, 1}, -pi, 0.18},       {{5, 5}, {1, 2}, 2.5, 0.09},
        {{1, 0}, {0, 0}, 0.0, 0.09},         {{1, 0}, {0, 0}, -0.0, 0.09},      {{1, 0}, {0, 0}, nan, 0.09},
        {{7, -2}, {0, 1}, 0.3, -0.05},       {{1, 0}, {0, 0}, 1e-3, 0.09},      {{2, 2}, {1, 1}, pi, 1.0},
    };
    ViewFlattener flattener;
    std::vector<float2> points;
    for (int round = 0; round < 2; ++round) {
        for (const Arc& a : arcs) {
            flattener.arc(a.start, a.centre, a.angle, a.step, points);
            expect_same_points(flatten_arc(a.start, a.centre, a.angle, a.step), points);
        }
    }
    // The same turns about another centre and from another start.
    flattener.arc({-4, 8}, {3, 3}, pi / 2, 0.09, points);
    expect_same_points(flatten_arc({-4, 8}, {3, 3}, pi / 2, 0.09), points);
}

TEST(ViewFlattener, CirclesAndBezierCurvesComeOutAsTheModelsToo) {
    ViewFlattener flattener;
    std::vector<float2> points;
    for (int round = 0; round < 2; ++round) {
        for (const double segments : {20.0, 4.0, 0.4, 2.5, nan, 7.0}) {
            flattener.circle({12.5, -3}, 4, segments, points);
            expect_same_points(flatten_circle({12.5, -3}, 4, segments), points);
        }
        for (const int n : {64, 2, 0, 5, -3, 64}) {
            flattener.bezier({0, 0}, {10, 30}, {40, -5}, {50, 10}, n, points);
            expect_same_points(flatten_bezier({0, 0}, {10, 30}, {40, -5}, {50, 10}, n), points);
        }
    }
}

TEST(ViewFlattener, AnArcOfManyTurnsTakesWiderStepsToStayWithinWhatTheViewShows) {
    ViewFlattener flattener;
    std::vector<float2> points;
    const double angle = 36000000 * pi / 180;
    flattener.arc({1, 0}, {0, 0}, angle, 0.09, points);
    EXPECT_EQ(points.size(), max_view_arc_segments + 1u);
    expect_same_points(flatten_arc({1, 0}, {0, 0}, angle, angle / max_view_arc_segments), points);
    flattener.arc({1, 0}, {0, 0}, std::numeric_limits<double>::infinity(), 0.09, points);
    EXPECT_EQ(points.size(), 2u);
}

}  // namespace
