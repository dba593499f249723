/*
 * Tests the dimension geometry. It covers where a drilling is touched for each face and contact,
 * the board's corner contacts with and without mirroring, ties that fall back to the origin, and
 * the four points of horizontal and vertical dimensions, whose extension lines stop at the board's
 * edges. SharedPlate sets the shared plate size to 600×400×18 and restores it and the mirror flag
 * when each test ends.
 */
#include "cnc/model/dimension_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/tests/expect_vector.h"
#include "cnc/model/dimensions.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

// The shared plate size and mirror flag for one test.
class SharedPlate : public testing::Test {
protected:
    // The size and flag are saved before the size is overwritten, so the destructor can put both
    // back for the next test.
    SharedPlate() : _size(plate_size), _mirrored(part_mirrored) { plate_size = {600, 400, 18}; }
    ~SharedPlate() override {
        plate_size = _size;
        part_mirrored = _mirrored;
    }

    ComPtr<IProgramCNC> program = new_program("EMPTY", "ProgramNr0001", "Drills and cuts");
    ComPtr<IPlateCNC> plate = program->get_plate();
    ComPtr<IDimensionCNC> dimension = program->get_dimensions()->new_dimension();

private:
    float3 _size;
    bool _mirrored;
};

TEST(DrillingContactPoint, FollowsTheSideTheDrillingIsMadeIn) {
    // A drilling at (100,200) with d 10 and D 30; the last argument picks the horizontal rim. On
    // Side0 and Side5 the rims lie d/2 = 5 from p. On Side1 to Side4 the drill point moves D/2 =
    // 15 to +x, +y, −x and −y, its rims along that move span D around it, and the rims across it
    // span d.
    const float2 p{100, 200};
    const double d = 10, D = 30;
    struct Case {
        TSide side;
        float2 drill, v_start, v_end, h_start, h_end;
    };
    const Case cases[] = {
        {Side0, {100, 200}, {100, 195}, {100, 205}, {95, 200}, {105, 200}},
        {Side5, {100, 200}, {100, 195}, {100, 205}, {95, 200}, {105, 200}},
        {Side1, {115, 200}, {115, 195}, {115, 205}, {100, 200}, {130, 200}},
        {Side2, {100, 215}, {100, 200}, {100, 230}, {95, 215}, {105, 215}},
        {Side3, {85, 200}, {85, 195}, {85, 205}, {70, 200}, {100, 200}},
        {Side4, {100, 185}, {100, 170}, {100, 200}, {95, 185}, {105, 185}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_VEC_NEAR(drilling_contact_point(c.side, p, d, D, dc_drill, false), c.drill);
        EXPECT_VEC_NEAR(drilling_contact_point(c.side, p, d, D, dc_drill, true), c.drill);
        EXPECT_VEC_NEAR(drilling_contact_point(c.side, p, d, D, dc_start, false), c.v_start);
        EXPECT_VEC_NEAR(drilling_contact_point(c.side, p, d, D, dc_koniec, false), c.v_end);
        EXPECT_VEC_NEAR(drilling_contact_point(c.side, p, d, D, dc_start, true), c.h_start);
        EXPECT_VEC_NEAR(drilling_contact_point(c.side, p, d, D, dc_koniec, true), c.h_end);
        // The centre contact gives no horizontal point on any face.
        EXPECT_TRUE(std::isnan(drilling_contact_point(c.side, p, d, D, dc_cent, true).x));
    }
}

TEST_F(SharedPlate, MirrorSwapsOnlyTheFaceDrillingsHorizontalRims) {
    // On a mirrored part the front face's horizontal start becomes the right rim, 105 instead of
    // 95. Its vertical start stays, and so does Side1's horizontal start.
    part_mirrored = true;
    EXPECT_VEC_NEAR(drilling_contact_point(Side0, {100, 200}, 10, 30, dc_start, true), float2{105, 200});
    EXPECT_VEC_NEAR(drilling_contact_point(Side0, {100, 200}, 10, 30, dc_start, false), float2{100, 195});
    EXPECT_VEC_NEAR(drilling_contact_point(Side1, {100, 200}, 10, 30, dc_start, true), float2{100, 200});
}

TEST_F(SharedPlate, BoardContactsAreItsCorners) {
    // On the 600×400×18 board, down and start are the corner (0,0) and top is (600,400), all at z
    // 18. Mirroring moves start to (600,400), while down stays.
    EXPECT_VEC_NEAR(contact_point(plate.get(), dc_down, true), float3{0, 0, 18});
    EXPECT_VEC_NEAR(contact_point(plate.get(), dc_start, false), float3{0, 0, 18});
    EXPECT_VEC_NEAR(contact_point(plate.get(), dc_top, false), float3{600, 400, 18});
    EXPECT_TRUE(std::isnan(contact_point(plate.get(), dc_cent, false).x));
    part_mirrored = true;
    EXPECT_VEC_NEAR(contact_point(plate.get(), dc_start, false), float3{600, 400, 18});
    EXPECT_VEC_NEAR(contact_point(plate.get(), dc_down, false), float3{0, 0, 18});
}

TEST_F(SharedPlate, TiePointWithoutAFiniteValueIsTheOrigin) {
    // A value with an infinite coordinate, an identity that resolves to nothing, or a contact with
    // no point each give (0,0,0) instead of a non-finite point.
    const auto tie = dimension->get_start();
    tie->tie_to_value({10, 20, 3});
    EXPECT_VEC_NEAR(tie_point(*tie, true), float3{10, 20, 3});
    tie->tie_to_value({10, std::numeric_limits<double>::infinity(), 3});
    EXPECT_VEC_NEAR(tie_point(*tie, true), float3{0, 0, 0});
    tie->set_entity_id("{never-bound}");  // an identity that did not resolve on reading
    EXPECT_VEC_NEAR(tie_point(*tie, true), float3{0, 0, 0});
    tie->tie_to_entity(plate, dc_cent);  // a contact the board has no point for
    EXPECT_VEC_NEAR(tie_point(*tie, true), float3{0, 0, 0});
    tie->tie_to_entity(plate, dc_top);
    EXPECT_VEC_NEAR(tie_point(*tie, true), float3{600, 400, 18});
}

TEST_F(SharedPlate, HorizontalDimensionFromTheBoardEdge) {
    dimension->get_start()->tie_to_entity(plate, dc_down);
    dimension->get_koniec()->tie_to_value({250, 50, 0});
    // From the board's down corner to the free end (250,50), both ends take y 50 and the board's z
    // 18. While the line lies on the board, CA and CB equal A and B.
    TDimensionPoints p = dimension_points(*dimension);
    EXPECT_VEC_NEAR(p.A, float3{0, 50, 18});
    EXPECT_VEC_NEAR(p.B, float3{250, 50, 18});
    EXPECT_VEC_NEAR(p.CA, float3{0, 50, 18});
    EXPECT_VEC_NEAR(p.CB, float3{250, 50, 18});

    // A line above the board: the extension line stops at the board's edge.
    dimension->get_koniec()->tie_to_value({250, 450, 0});
    // A line at y 450 stops CA at the board's top edge, y 400. A line at y −20 stops it at the
    // bottom edge, y 0.
    EXPECT_VEC_NEAR(dimension_points(*dimension).CA, float3{0, 400, 18});
    dimension->get_koniec()->tie_to_value({250, -20, 0});
    EXPECT_VEC_NEAR(dimension_points(*dimension).CA, float3{0, 0, 18});
}

TEST_F(SharedPlate, BoundEndsMeetTheLineThroughTheOffset) {
    dimension->set_offset({0, 450, 0});
    dimension->get_start()->tie_to_value({30, 40, 0});
    dimension->get_koniec()->tie_to_entity(plate, dc_top);
    // The offset's y 450 places the line: A and B lie on it at x 30 and x 600, while CA stays at
    // the free start (30,40). All four points take z 18.
    TDimensionPoints p = dimension_points(*dimension);
    EXPECT_VEC_NEAR(p.A, float3{30, 450, 18});
    EXPECT_VEC_NEAR(p.CA, float3{30, 40, 18});
    EXPECT_VEC_NEAR(p.B, float3{600, 450, 18});
    EXPECT_VEC_NEAR(p.CB, float3{600, 400, 18});  // clamped to the board's upper edge

    dimension->set_horizontal(false);
    dimension->set_offset({-25, 0, 0});
    // Made vertical with offset x −25, the line runs at x −25. B takes the board corner's y 400,
    // and the free start's points keep z 0 here.
    p = dimension_points(*dimension);
    EXPECT_VEC_NEAR(p.B, float3{-25, 400, 18});
    EXPECT_VEC_NEAR(p.CB, float3{0, 400, 18});  // clamped to the board's left edge
    EXPECT_VEC_NEAR(p.A, float3{-25, 40, 0});
    EXPECT_VEC_NEAR(p.CA, float3{30, 40, 0});
}

TEST_F(SharedPlate, VerticalDimensionToAFreeEnd) {
    dimension->set_horizontal(false);
    dimension->set_offset({999, 999, 0});  // not used when the end is free
    dimension->get_start()->tie_to_entity(plate, dc_down);
    dimension->get_koniec()->tie_to_value({700, 120, 5});
    // The line runs through the free end at x 700, so B and CB are that end at z 18, and A lies on
    // the line at the start's y 0.
    const TDimensionPoints p = dimension_points(*dimension);
    EXPECT_VEC_NEAR(p.B, float3{700, 120, 18});
    EXPECT_VEC_NEAR(p.CB, float3{700, 120, 18});
    EXPECT_VEC_NEAR(p.A, float3{700, 0, 18});
    EXPECT_VEC_NEAR(p.CA, float3{600, 0, 18});  // the board's corner, moved along its edge
}

}  // namespace
