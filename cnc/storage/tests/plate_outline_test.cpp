/*
 * Builds the plate outline group from a panel's contours and checks its segments. A 600 x 400 x 18
 * mm panel is added, the plate size is set on the program, and make_plate_outline inserts the
 * group as the program's first item. The tests cover rectangles, arcs, mirrored parts, empty
 * contours and plates turned in the machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cnc/storage/plate_outline.h"
#include "storage_fixture.h"

namespace {

TContourVertex vertex(double x, double y) {
    TContourVertex v;
    v.x = x;
    v.y = y;
    return v;
}

// Marks the edge that starts at this vertex as an arc. The angle is in radians, and direction is
// stored as 1 or 0.
TContourVertex arc_vertex(double x, double y, double angle, bool direction) {
    TContourVertex v = vertex(x, y);
    v.kind = TContourVertex::arc;
    v.direction = direction ? 1 : 0;
    v.angle = angle;
    return v;
}

class PlateOutline : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The size is in metres: 0.6 x 0.4 x 0.018 matches the 600 x 400 x 18 plate that outline()
        // sets.
        part = &add_part("Panel", float3(0.6, 0.4, 0.018));
    }

    // The outline of the panel's contours for a plate of 600 x 400 x 18.
    ComPtr<IOutlineGroupCNC> outline(bool rotated = false) {
        program->get_plate()->set_trvkPart(part_of(*part));
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        program->get_plate()->set_rotateInCnc(rotated);
        // The plate size is updated before the outline is built, so the outline and any turn work
        // from this plate's dimensions.
        update_plate_size(program->get_plate());
        return make_plate_outline(query<INPart>(part)->GetContourList(), program);
    }

    ComPtr<ISegmentCNC> segment(const ComPtr<IOutlineGroupCNC>& group, int i) {
        return query<ISegmentCNC>(group->get_item(i));
    }

    static void expect_point(const float2& actual, double x, double y) {
        EXPECT_NEAR(actual.x, x, 1e-9);
        EXPECT_NEAR(actual.y, y, 1e-9);
    }

    host::CEntity* part = nullptr;
    ComPtr<IProgramCNC> program = empty_program();
};

TEST_F(PlateOutline, ARectangleGivesFourLinesFromTheFarEdge) {
    program->add(program->new_drill());
    const auto group = outline();
    ASSERT_TRUE(group);
    // A drill was already there, but the outline is placed at index 0, ahead of it.
    EXPECT_TRUE(same_entity(program->get_item(0), group));
    EXPECT_EQ(group->get_name(), "PLATE OUTLINE");
    EXPECT_EQ(group->get_comment(), "OUTLINE COMMENT");
    EXPECT_FALSE(group->get_exportToCnc());
    EXPECT_EQ(group->get_depth_expression(), "LPZ");
    EXPECT_EQ(group->get_correction(), corrRight);
    EXPECT_EQ(group->get_tool().tool_indx, GetConfig()->get_outline_Tool_Indx());
    ASSERT_EQ(group->get_count(), 4);
    // The four lines run clockwise from the far edge: (0, 400) to (600, 400), down the right side,
    // along y = 0, and back up to (0, 400).
    const double ends[4][4] = {{0, 400, 600, 400}, {600, 400, 600, 0}, {600, 0, 0, 0}, {0, 0, 0, 400}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto line = segment(group, i);
        EXPECT_TRUE(supports<ILineCNC>(line));
        expect_point(line->get_pointStart(), ends[i][0], ends[i][1]);
        expect_point(line->get_pointEnd(), ends[i][2], ends[i][3]);
        EXPECT_TRUE(line->get_outline());
        EXPECT_FALSE(line->get_exportToCnc());
        EXPECT_EQ(line->get_depth_expression(), "LPZ");
        EXPECT_EQ(line->get_correction(), corrRight);
    }
}

TEST_F(PlateOutline, AMirroredPartCutsOnTheOtherSide) {
    part->edit_state().mirrored = true;
    const auto group = outline();
    for (int i = 0; i < group->get_count(); ++i) EXPECT_EQ(segment(group, i)->get_correction(), corrLeft);
}

TEST_F(PlateOutline, CurvedEdgesGiveMillingToEverySegmentAfterThem) {
    // A tool the table does not have keeps the type each segment was given.
    GetConfig()->set_outline_Tool_Indx(99);
    // A 100 x 100 square whose second edge bulges out as a half circle.
    part->edit_state().contours = std::vector<host::Contour>{
        {vertex(0, 0), arc_vertex(100, 0, M_PI, false), vertex(100, 100), vertex(0, 100)}};
    const auto group = outline();
    ASSERT_EQ(group->get_count(), 4);
    EXPECT_EQ(segment(group, 0)->get_tool().tool_type, ttUndefined);
    // Only the straight segment before the arc keeps the undefined type; the arc and every segment
    // after it are given milling.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(segment(group, i)->get_tool().tool_type, ttMilling) << i;

    const auto arc = query<IArcCNC>(group->get_item(1));
    ASSERT_TRUE(arc);
    // An angle of π with direction 0 gives -180 degrees. The arc runs from (100, 100) through a
    // centre at (100, 50) to (100, 0), a radius of 50.
    EXPECT_EQ(arc->get_angleExp(), "-180");
    // The box starts at the plate origin: the half circle reaches out to x = 150.
    expect_point(arc->get_pointStart(), 100, 100);
    expect_point(arc->get_pointCenter(), 100, 50);
    expect_point(arc->get_pointEnd(), 100, 0);
    expect_point(segment(group, 0)->get_pointStart(), 0, 100);
}

TEST_F(PlateOutline, NoEdgeNoGroup) {
    // A contour with no vertices, and a list with no contours, each give no group, and the program
    // stays empty.
    part->edit_state().contours = std::vector<host::Contour>{{}};
    EXPECT_FALSE(outline());
    EXPECT_EQ(program->get_count(), 0);
    part->edit_state().contours = std::vector<host::Contour>{};
    EXPECT_FALSE(outline());
    EXPECT_EQ(program->get_count(), 0);
}

TEST_F(PlateOutline, APlateRotatedInTheMachineTurnsItsSegments) {
    const auto group = outline(true);
    ASSERT_EQ(group->get_count(), 4);
    // Turning maps (x, y) to (y, 600 - x). The far edge (0, 400) to (600, 400) becomes (400, 600)
    // to (400, 0), and (600, 0) becomes (0, 0).
    expect_point(segment(group, 0)->get_pointStart(), 400, 600);
    expect_point(segment(group, 0)->get_pointEnd(), 400, 0);
    expect_point(segment(group, 1)->get_pointEnd(), 0, 0);
}

}  // namespace
