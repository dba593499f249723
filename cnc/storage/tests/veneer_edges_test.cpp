/*
 * Checks the veneer edge marks against point lists traced by hand, and the side mapping against
 * each combination of plate turn and part mirroring. The polyline comes back in metres and is
 * compared in millimetres.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/veneer_edges.h"

namespace {

// Points back in millimetres, for comparison with the drawings they come from.
std::vector<float3> millimetres(const std::vector<float3>& points) {
    std::vector<float3> mm;
    for (const float3& p : points) mm.push_back(p * 1000.0);
    return mm;
}

// Sizes must match before the loop indexes both lists. The index is streamed so that a failing
// point is named.
void expect_points(const std::vector<float3>& actual, const std::vector<float3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[i][axis], expected[i][axis], 1e-9) << i;
}

// Side 0 has run 40 (the width), step 18 and gap 20. Its corners at 0, 18 and 36 alternate between
// heights 18, 0 and 18, and the end at 40 sits at 18 - 4 = 14. Side 1, with run 36, stops at k = 2
// with a rest of 18.
TEST(VeneerEdges, ZigZagRisesAndFallsByTheThickness) {
    // The last stroke descends only the 4 mm left.
    expect_points(millimetres(veneer_edge_polyline(0, float3(600, 40, 18), 20)),
                  {{-20, 0, 18}, {-20, 18, 0}, {-20, 36, 18}, {-20, 40, 14}});
    // A run that is a multiple of the step ends on a full stroke.
    expect_points(millimetres(veneer_edge_polyline(1, float3(600, 36, 18), 0)), {{600, 0, 18}, {600, 18, 0}, {600, 36, 18}});
    // Top and bottom run along x over the length. Top lies at width + gap (405) and bottom at -gap
    // (-5); bottom's 30 ends after 18 + 12, at height 12.
    expect_points(millimetres(veneer_edge_polyline(2, float3(40, 400, 18), 5)),
                  {{0, 405, 18}, {18, 405, 0}, {36, 405, 18}, {40, 405, 14}});
    expect_points(millimetres(veneer_edge_polyline(3, float3(30, 400, 18), 5)), {{0, -5, 18}, {18, -5, 0}, {30, -5, 12}});
}

TEST(VeneerEdges, ShortEdgesAndBadThicknessesGiveOneStroke) {
    expect_points(millimetres(veneer_edge_polyline(0, float3(600, 10, 18), 20)), {{-20, 0, 0}, {-20, 10, 18}});
    // Top and bottom strokes lie where their longer marks do.
    expect_points(millimetres(veneer_edge_polyline(2, float3(10, 400, 18), 20)), {{0, 420, 0}, {10, 420, 18}});
    expect_points(millimetres(veneer_edge_polyline(3, float3(10, 400, 18), 20)), {{0, -20, 0}, {10, -20, 18}});
    // No endless zig-zag: a zero, negative or tiny step gives the straight stroke.
    EXPECT_EQ(veneer_edge_polyline(0, float3(600, 400, 0), 0).size(), 2u);
    EXPECT_EQ(veneer_edge_polyline(0, float3(600, 400, -18), 0).size(), 2u);
    EXPECT_EQ(veneer_edge_polyline(2, float3(1e12, 400, 1e-6), 0).size(), 2u);
    EXPECT_TRUE(veneer_edge_polyline(4, float3(600, 400, 18), 0).empty());
    EXPECT_TRUE(veneer_edge_polyline(-1, float3(600, 400, 18), 0).empty());
}

TEST(VeneerEdges, SidesFollowTheTurnAndTheMirror) {
    const auto program = new_program("", "P", "P");
    current_program = program;
    struct Case {
        bool rotated, mirrored;
        int editor[4];
        int view[4];
    };
    // Rotation alone gives the quarter turn {2, 3, 1, 0}, and mirroring then swaps 0 and 1, so
    // both together give {2, 3, 0, 1}. The plain view ignores rotation.
    for (const Case& c : {Case{false, false, {0, 1, 2, 3}, {0, 1, 2, 3}}, Case{true, false, {2, 3, 1, 0}, {0, 1, 2, 3}},
                          Case{false, true, {1, 0, 2, 3}, {1, 0, 2, 3}}, Case{true, true, {2, 3, 0, 1}, {1, 0, 2, 3}}}) {
        program->get_plate()->set_rotateInCnc(c.rotated);
        part_mirrored = c.mirrored;
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(veneer_edge_for_editor_view(side), c.editor[side]) << c.rotated << c.mirrored << side;
            EXPECT_EQ(veneer_edge_for_view(side), c.view[side]) << c.rotated << c.mirrored << side;
        }
        EXPECT_EQ(veneer_edge_for_editor_view(7), 7);
    }
    // Both globals are shared with other tests, so they are put back.
    part_mirrored = false;
    current_program = nullptr;
}

}  // namespace
