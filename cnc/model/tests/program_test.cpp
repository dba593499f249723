/*
 * Checks the program root and its factories through the ModelTest fixture. The tests cover the
 * root's identity, plate and camera, rounding of plate sizes, clearing and reset, and tree-wide
 * checks for reverse-side works and errors. They also cover factory defaults and the mirror
 * mapping of sides and corners. Many tests count the listener's reports to show that a compound
 * change is reported once and an unchanged value not at all. part_mirrored and the plate-precision
 * reader are set back at the end of the tests that change them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cnc/model/mirror_mapping.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/plate_precision.h"
#include "model_fixture.h"

namespace {

using model_test::ModelTest;
using ::testing::ElementsAre;

using ProgramTest = ModelTest;

TEST_F(ProgramTest, RootPlateAndCamera) {
    EXPECT_FALSE(program->get_parent());
    EXPECT_TRUE(same_entity(program->get_owner(), program));
    EXPECT_EQ(program->get_id(), "ProgramNr0001");
    EXPECT_EQ(program->get_name(), "Drills and cuts");
    EXPECT_EQ(program->get_TRVK_name(), "EMPTY");
    EXPECT_EQ(program->get_offset_exp(), point3d_exp("0", "0", "0"));

    auto plate = program->get_plate();
    auto camera = program->get_camera();
    ASSERT_TRUE(plate && camera);
    EXPECT_TRUE(supports<IEntityCNC>(plate));
    EXPECT_TRUE(supports<IEntityCNC>(camera));
    // The plate and camera belong to the program but are not counted among its items.
    EXPECT_EQ(program->get_count(), 0);
    EXPECT_TRUE(same_entity(query<IEntityCNC>(plate)->get_owner(), program));
    EXPECT_EQ(camera->get_view_from(), vFront);
    EXPECT_EQ(camera->get_scene_scale(), 0);

    // The board's own offset is not the element offset of the same object.
    plate->set_offset(make_float3(1, 2, 3));
    EXPECT_EQ(plate->get_offset(), make_float3(1, 2, 3));
    EXPECT_EQ(query<IEntityCNC>(plate)->get_offset(), make_float3(0, 0, 0));

    EXPECT_THROW(program->clone(), Exception);
    EXPECT_TRUE(program->get_dimensions() == program->get_dimensions());
    EXPECT_FALSE(program->get_dimensions()->get_is_changed());
}

TEST_F(ProgramTest, PlateSizesAreRoundedBeforeTheyAreCompared) {
    auto plate = program->get_plate();
    struct Case {
        float3 given;
        float3 stored;
    };
    const Case cases[] = {{make_float3(600.004, 400, 18), make_float3(600, 400, 18)},
                          {make_float3(600.006, 400, 18), make_float3(600.01, 400, 18)},
                          {make_float3(-0.005, 0.125, 18.5), make_float3(-0.01, 0.13, 18.5)}};
    // Sizes round to two decimals with halves away from zero. 0.125 becomes 0.13 rather than the
    // even 0.12, and 600.004 and 600.006 become 600 and 600.01.
    for (const Case& c : cases) {
        plate->set_dimensions(c.given);
        EXPECT_EQ(plate->get_dimensions(), c.stored);
    }

    plate->set_dimensions(make_float3(600.004, 400, 18));
    listener->calls = 0;
    plate->set_dimensions(make_float3(600.004, 400, 18));  // the same after rounding
    plate->set_dimensions(make_float3(600.001, 400, 18));
    // Neither 600.004 again nor 600.001 differs from the stored 600 once rounded, so no change is
    // reported.
    EXPECT_EQ(listener->calls, 0);
    // These two flags change without any report.
    plate->set_rotateInCnc(true);
    plate->set_show_part_axis(true);
    EXPECT_EQ(listener->calls, 0);
    plate->set_dimensions(make_float3(601, 400, 18));
    EXPECT_EQ(listener->calls, 1);
    EXPECT_DOUBLE_EQ(plate->get_width(), 601);

    // A reader returning 0 makes sizes round to whole numbers, so 2.5 goes to 3 and 3.5 to 4.
    // Clearing the reader afterwards keeps this setting from reaching later tests.
    set_plate_precision_reader([] { return 0; });
    plate->set_dimensions(make_float3(2.5, 3.5, 18.4));
    EXPECT_EQ(plate->get_dimensions(), make_float3(3, 4, 18));
    set_plate_precision_reader(nullptr);
}

TEST_F(ProgramTest, ClearWorksAndResetReportOnce) {
    auto g = group(program, "g");
    work(program, "a");
    work(g, "b");
    listener->calls = 0;
    // Clearing removes groups as well as works, detaching g, and reports once for the whole
    // clearing.
    program->clear_works();
    EXPECT_EQ(program->get_count(), 0);
    EXPECT_FALSE(g->get_parent());
    EXPECT_EQ(listener->calls, 1);

    auto kept = work(program, "kept");
    auto old_plate = program->get_plate();
    listener->calls = 0;
    // reset also drops the works and swaps in a new plate object, again in one report.
    program->reset();
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(program->get_count(), 0);
    EXPECT_FALSE(kept->get_parent());
    EXPECT_FALSE(old_plate == program->get_plate());

    listener->calls = 0;
    program->clear_dimensions();
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(ProgramTest, HasReversLooksAtActiveExportedWorksOnly) {
    auto g = group(program, "g");
    auto w = work(g, "w");
    EXPECT_FALSE(program->has_revers());
    query<ILeafCNC>(w)->set_side(Side5);
    // A work on Side5 makes has_revers true even inside a group. An active expression of 0, or a
    // group not exported to the CNC, hides it, while an empty active expression counts as active.
    EXPECT_TRUE(program->has_revers());
    w->set_active_exp("0");
    EXPECT_FALSE(program->has_revers());
    w->set_active_exp("");
    g->set_exportToCnc(false);
    EXPECT_FALSE(program->has_revers());
}

TEST_F(ProgramTest, CheckAllErrorsVisitsTheWholeTree) {
    auto g = group(program, "g");
    auto bad = work(g, "bad");
    query<ILeafCNC>(bad)->set_depth_expression("1/");
    auto good = work(program, "good");
    program->check_all_errors();
    // An unfinished depth formula marks only that work. The good work and the group holding the
    // bad one stay clear.
    EXPECT_TRUE(bad->get_has_error());
    EXPECT_FALSE(good->get_has_error());
    EXPECT_FALSE(g->get_has_error());
}

TEST_F(ProgramTest, BarcodeWithoutServiceIsAFixedText) {
    barcode_service = nullptr;
    EXPECT_EQ(program->get_barcodeValue(), "!!!NO EXIST BARCODE PLUGIN!!!");
    EXPECT_EQ(program->get_barcodeValueTAGS(), "CCNC.get_barcodeValueTAGS ()");
}

TEST_F(ProgramTest, FactoriesGiveDetachedElementsWithDefaults) {
    listener->calls = 0;
    auto drill = program->new_drill();
    EXPECT_EQ(listener->calls, 1) << "the defaults are one change";
    EXPECT_EQ(drill->get_name(), "Drill");
    EXPECT_EQ(drill->get_tool().tool_indx, -1);
    EXPECT_EQ(drill->get_tool().tool_type, ttDrill);
    EXPECT_EQ(drill->get_point_expression(), point3d_exp("20", "20", "LPZ"));
    EXPECT_EQ(drill->get_diameter_expression(), "8");
    EXPECT_EQ(drill->get_depth_expression(), "14");
    EXPECT_EQ(drill->get_speed_immersion(), siSF);
    EXPECT_EQ(drill->get_cornerIN(), aLB);
    // Factory elements have no parent and are not among the program's items, yet the program is
    // their owner.
    EXPECT_FALSE(drill->get_parent());
    EXPECT_TRUE(same_entity(drill->get_owner(), program));
    EXPECT_EQ(program->get_count(), 0);

    auto line = program->new_line();
    EXPECT_EQ(line->get_typeOfCut(), cLine);
    EXPECT_EQ(line->get_tool().tool_type, ttCut);
    EXPECT_EQ(line->get_depthEndExp(), "");
    EXPECT_EQ(line->get_pointEndExp(), point2d_exp("120", "120"));
    EXPECT_EQ(line->get_thicknesExp(), "_TOOL_DIMENSION_");

    auto arc = program->new_arc();
    EXPECT_EQ(arc->get_pointCenterExp(), point2d_exp("50", "50"));
    EXPECT_EQ(arc->get_angleExp(), "90");
    EXPECT_EQ(arc->get_depth_expression(), "LPZ");
    auto bezier = program->new_bezier();
    EXPECT_EQ(bezier->get_P3Exp(), point2d_exp("200", "150"));

    auto outline = program->new_outline_group();
    EXPECT_EQ(outline->get_name(), "");
    EXPECT_EQ(outline->get_tool().tool_type, ttMilling);
    auto setup = program->new_setup_group();
    EXPECT_EQ(setup->get_name(), "Setup group");
    EXPECT_EQ(setup->get_correction(), corrCentral);
    EXPECT_EQ(program->new_helper()->get_tool().tool_indx, 0);  // the all-zero record, not the empty tool
    EXPECT_EQ(program->new_group()->get_name(), "");
}

TEST_F(ProgramTest, FactoriesOnAMirroredPart) {
    part_mirrored = true;
    plate_size = make_float3(600, 400, 18);
    auto line = program->new_line();
    auto drill = program->new_drill();
    // On a mirrored part the stored corner stays LB while the working corner reads RB, and the
    // correction starts central.
    EXPECT_EQ(line->get_cornerIN(), aLB);
    EXPECT_EQ(line->get_workingCorner(), aRB);
    EXPECT_EQ(line->get_correction(), corrCentral);
    program->add(drill);
    // With a 600-wide plate the drill's x of 20 maps to 600 - 20 = 580. Turning mirroring off
    // gives 20 again, so the mirror is applied when the point is read.
    EXPECT_DOUBLE_EQ(drill->get_origin_point().x, 580);
    part_mirrored = false;
    EXPECT_DOUBLE_EQ(drill->get_origin_point().x, 20);
}

TEST_F(ProgramTest, ClearWorksKeepsOutlineGroups) {
    program->add(program->new_drill());
    auto outline = program->new_outline_group();
    program->add(outline);
    program->add(program->new_drill());
    listener->calls = 0;
    // Outline groups survive clear_works while the drills around them go, in one report.
    program->clear_works();
    ASSERT_EQ(program->get_count(), 1);
    EXPECT_TRUE(same_entity(program->get_item(0), outline));
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(ProgramTest, TotalsOfWorksInNestedGroups) {
    auto outer = program->new_group();
    outer->set_offset_exp({"100", "0", "0"});
    program->add(outer);
    auto inner = program->new_group();
    inner->set_offset_exp({"0", "LPY/4", "0"});
    outer->add(inner);
    auto drill = program->new_drill();
    inner->add(drill);
    // The drill at (20, 20, LPZ) adds the outer offset 100 in x and the inner LPY/4 in y. With LPY
    // 400 and LPZ 18 that gives (120, 120, 18).
    EXPECT_EQ(drill->get_total_point(), make_float3(120, 120, 18));
    EXPECT_TRUE(same_entity(drill->get_top_group(), outer));

    auto helper = program->new_helper();
    helper->set_side(Side5);
    inner->add(helper);
    EXPECT_FALSE(program->has_revers());  // helper points do not count
    drill->set_side(Side5);
    EXPECT_TRUE(program->has_revers());
}

TEST(MirrorMapping, ExchangesLeftAndRightOnlyOnMirroredParts) {
    part_mirrored = false;
    EXPECT_EQ(side_for_mirror(Side1), Side1);
    EXPECT_EQ(corner_for_mirror(aLB), aLB);
    part_mirrored = true;
    // Mirroring swaps Side1 and Side3 and leaves Side0 and Side5. Corners swap left and right but
    // keep top and bottom.
    const std::pair<TSide, TSide> sides[] = {{Side0, Side0}, {Side1, Side3}, {Side3, Side1}, {Side5, Side5}};
    for (auto [side, mirrored] : sides) EXPECT_EQ(side_for_mirror(side), mirrored);
    const std::pair<TCorner, TCorner> corners[] = {{aLB, aRB}, {aRB, aLB}, {aRT, aLT}, {aLT, aRT}};
    for (auto [corner, mirrored] : corners) {
        TCorner out;
        // This overload writes its result into out instead of returning it.
        corner_for_mirror(corner, out);
        EXPECT_EQ(out, mirrored);
    }
    // part_mirrored is global, so it is set back for later tests.
    part_mirrored = false;
}

}  // namespace
