/*
 * Tests drills and helper points. It covers which interfaces each element kind answers, origin
 * points counted from the working corner, how mirroring maps sides and corners, series positions
 * and copies, clones, the diameter taken from the tool table, a tool that leaves the table, NaN
 * values that raise the error flag, and setters that report only real changes. Several tests set
 * the shared mirror flag directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "base/tests/decimal_separator_guard.h"
#include "cnc/model/serie_position.h"
#include "work_fixture.h"

namespace {

using model_test::WorkTest;

using DrillTest = WorkTest;

// Creates a drill with the given point expressions and corner and adds it to the program before
// returning it.
ComPtr<IDrillCNC> drill_at(const ComPtr<IProgramCNC>& program, const TPoint3DExp& point, TCorner corner = aLB) {
    ComPtr<IDrillCNC> drill = program->new_drill();
    drill->set_point_expression(point);
    drill->set_cornerIN(corner);
    program->add(drill);
    return drill;
}

TEST_F(DrillTest, EveryKindAnswersItsInterfacesOnly) {
    struct Case {
        ComPtr<IEntityCNC> element;
        bool leaf, drill, helper, cut, segment, line, arc, bezier, outline, setup, group;
    };
    // Every kind except the plain group is a leaf. Lines, arcs, Bezier curves, outline groups and
    // path groups are cut segments. An outline group also answers as a group, but a path group
    // does not.
    const Case cases[] = {
        {program->new_drill(), true, true, false, false, false, false, false, false, false, false, false},
        {program->new_helper(), true, false, true, false, false, false, false, false, false, false, false},
        {program->new_line(), true, false, false, true, true, true, false, false, false, false, false},
        {program->new_arc(), true, false, false, true, true, false, true, false, false, false, false},
        {program->new_bezier(), true, false, false, true, true, false, false, true, false, false, false},
        {program->new_outline_group(), true, false, false, true, true, false, false, false, true, false, true},
        {program->new_setup_group(), true, false, false, true, true, false, false, false, false, true, false},
        {program->new_group(), false, false, false, false, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->get_name());
        EXPECT_EQ(supports<ILeafCNC>(c.element), c.leaf);
        EXPECT_EQ(supports<IDrillCNC>(c.element), c.drill);
        EXPECT_EQ(supports<IHelperCNC>(c.element), c.helper);
        EXPECT_EQ(supports<ICutParametersCNC>(c.element), c.cut);
        EXPECT_EQ(supports<ISegmentCNC>(c.element), c.segment);
        EXPECT_EQ(supports<ILineCNC>(c.element), c.line);
        EXPECT_EQ(supports<IArcCNC>(c.element), c.arc);
        EXPECT_EQ(supports<IBezierCNC>(c.element), c.bezier);
        EXPECT_EQ(supports<IOutlineGroupCNC>(c.element), c.outline);
        EXPECT_EQ(supports<ISetupGroupCNC>(c.element), c.setup);
        EXPECT_EQ(supports<IGroupCNC>(c.element), c.group);
        // Whichever interface answered, the entity query leads back to the same element.
        EXPECT_TRUE(same_entity(query<IEntityCNC>(c.element), c.element));
    }
}

TEST_F(DrillTest, OriginPointsCountFromTheWorkingCorner) {
    auto g = group(program, "g", {"100", "50", "2"});
    struct Case {
        bool mirrored;
        TCorner corner;
        TCorner working;
        float3 origin;
    };
    // Total point (130, 70, 7): the group's offset plus the point (30, 20, 5).
    const Case cases[] = {
        {false, aLB, aLB, make_float3(130, 70, 7)}, {false, aRB, aRB, make_float3(470, 70, 7)},
        {false, aRT, aRT, make_float3(470, 330, 7)}, {false, aLT, aLT, make_float3(130, 330, 7)},
        {true, aLB, aRB, make_float3(470, 70, 7)},  {true, aRB, aLB, make_float3(130, 70, 7)},
        {true, aRT, aLT, make_float3(130, 330, 7)}, {true, aLT, aRT, make_float3(470, 330, 7)},
    };
    // The total point stays the same in every case and only the origin changes: x is 130, or 600 −
    // 130 = 470 from a right corner, and y is 70, or 400 − 70 = 330 from a top corner. Mirroring
    // exchanges left and right.
    for (const Case& c : cases) {
        part_mirrored = c.mirrored;
        // Each case adds a fresh drill and helper to the same group, so both take its offset
        // (100,50,2).
        ComPtr<IDrillCNC> drill = program->new_drill();
        drill->set_point_expression(point3d_exp("30", "20", "5"));
        drill->set_cornerIN(c.corner);
        g->add(drill);
        ComPtr<IHelperCNC> helper = program->new_helper();
        helper->set_point_expression(point3d_exp("30", "20", "5"));
        helper->set_cornerIN(c.corner);
        g->add(helper);
        SCOPED_TRACE(testing::Message() << c.mirrored << " corner " << c.corner);
        EXPECT_EQ(drill->get_workingCorner(), c.working);
        EXPECT_EQ(drill->get_total_point(), make_float3(130, 70, 7));
        EXPECT_EQ(drill->get_origin_point(), c.origin);
        EXPECT_EQ(helper->get_origin_point(), c.origin);
    }
}

TEST_F(DrillTest, MirroredSidesAlongY) {
    part_mirrored = true;
    // On a mirrored part Side1 is worked as Side3, and setting the working side to Side1 stores
    // Side3, so the mapping runs both ways.
    auto drill = drill_at(program, point3d_exp("10", "20", "5"));
    drill->set_side(Side1);
    EXPECT_EQ(drill->get_workingSide(), Side3);
    drill->set_workingSide(Side1);
    EXPECT_EQ(drill->get_side(), Side3);
    EXPECT_EQ(drill->get_workingSide(), Side1);

    // On the faces along Y the working corner is the one last set through the mapping.
    drill->set_workingCorner(aLT);
    // Setting the working corner aLT on Side1 stores aRT as the corner.
    EXPECT_EQ(drill->get_cornerIN(), aRT);
    EXPECT_EQ(drill->get_workingCorner(), aLT);
    drill->set_side(Side0);
    EXPECT_EQ(drill->get_workingCorner(), aLT);  // aRT mirrored
    // A corner set directly is mirrored on the way out, so aLB works as aRB.
    drill->set_cornerIN(aLB);
    EXPECT_EQ(drill->get_workingCorner(), aRB);

    // Without mirroring, the stored and working values agree again.
    part_mirrored = false;
    EXPECT_EQ(drill->get_workingSide(), Side0);
    EXPECT_EQ(drill->get_workingCorner(), aLB);
}

TEST_F(DrillTest, SeriesPositionsPerFace) {
    // Quantity 3 at step 32 along angle A, read at copy 2. The 3D form leaves z "LPZ" unchanged on
    // every face.
    TSerie s = serie("3", "32");
    s.angleExp = "A";
    const TPoint2DExp p = point2d_exp("50", "20");
    const std::string cos_term = "+ (cos(A)*(32)*2)";
    const std::string sin_term = "+ (sin(A)*(32)*2)";
    struct Case {
        TSide side;
        std::string x, y;
    };
    const Case cases[] = {{Side0, "50" + cos_term, "20" + sin_term}, {Side5, "50" + cos_term, "20" + sin_term},
                          {Side2, "50" + cos_term, "20"},           {Side4, "50" + cos_term, "20"},
                          {Side1, "50", "20" + cos_term},           {Side3, "50", "20" + cos_term}};
    for (const Case& c : cases) {
        EXPECT_EQ(serie_point2d_exp(p, s, c.side, 2), point2d_exp(c.x, c.y)) << c.side;
        EXPECT_EQ(serie_point3d_exp(point3d_exp("50", "20", "LPZ"), s, c.side, 2), point3d_exp(c.x, c.y, "LPZ"));
    }
}

TEST_F(DrillTest, SeriesCopiesMoveAlongTheSeries) {
    auto drill = drill_at(program, point3d_exp("10", "20", "5"));
    drill->set_side(Side1);
    drill->set_name("Hole");
    drill->set_serie(serie("4", "32"));
    drill->set_diameter_expression("6");
    drill->set_speed_immersion(siFFF);

    // Copy 1 on Side1 moves y by cos(0)·32·1 = 32, so 20 becomes 52. The name gains "#2/4", the
    // second piece of four, and the other values carry over.
    auto copy = query<IDrillCNC>(drill->create_serie_copy(1));
    EXPECT_EQ(copy->get_point_expression(), point3d_exp("10", "20+ (cos(0)*(32)*1)", "5"));
    EXPECT_EQ(copy->get_point(), make_float3(10, 52, 5));
    EXPECT_EQ(copy->get_name(), "Hole #2/4");
    EXPECT_EQ(copy->get_side(), Side1);
    EXPECT_EQ(copy->get_diameter_expression(), "6");
    EXPECT_EQ(copy->get_speed_immersion(), siFFF);

    // Copy 0 keeps the template's point expressions.
    auto first = query<IDrillCNC>(drill->create_serie_copy(0));
    EXPECT_EQ(first->get_point_expression(), drill->get_point_expression());

    ComPtr<IHelperCNC> helper = program->new_helper();
    helper->set_point_expression(point3d_exp("1", "2", "3"));
    helper->set_serie(serie("2", "10"));
    // Moving x by cos(0)·10·1 = 10 takes the helper from 1 to 11.
    auto helper_copy = query<IHelperCNC>(helper->create_serie_copy(1));
    EXPECT_EQ(helper_copy->get_point(), make_float3(11, 2, 3));  // the front face moves x by cos
}

TEST_F(DrillTest, CopiesTakeTheLeafValues) {
    auto drill = drill_at(program, point3d_exp("1", "2", "3"), aRT);
    drill->set_tool(tool(1));
    drill->set_depth_expression("LPZ/2");
    drill->set_through(true);
    drill->set_glueEndX(true);
    drill->set_force_inherited(true);
    drill->set_side(Side4);

    // A clone keeps the tool, the depth expression (LPZ/2, read as 9), the flags, the side and the
    // corner, but it gets a new id.
    auto copy = query<IDrillCNC>(drill->clone());
    EXPECT_EQ(copy->get_tool(), drill->get_tool());
    EXPECT_DOUBLE_EQ(copy->get_depth(), 9);
    EXPECT_TRUE(copy->get_through());
    EXPECT_TRUE(copy->get_glueEndX());
    EXPECT_FALSE(copy->get_glueEndY());
    EXPECT_TRUE(copy->get_force_inherited());
    EXPECT_EQ(copy->get_side(), Side4);
    EXPECT_EQ(copy->get_cornerIN(), aRT);
    EXPECT_NE(copy->get_id(), drill->get_id());
}

TEST_F(DrillTest, DiameterFromTheToolSize) {
    auto drill = drill_at(program, point3d_exp("1", "2", "3"));
    // _TOOL_DIMENSION_ takes the size of the drill's current tool: 8 for tool 1 and 16 for tool 2.
    drill->set_diameter_expression("_TOOL_DIMENSION_");
    drill->set_tool(tool(1));
    EXPECT_DOUBLE_EQ(drill->get_diameter(), 8);
    drill->set_tool(tool(2));
    EXPECT_DOUBLE_EQ(drill->get_diameter(), 16);
    // The work keeps its own tool type; the other values come from the table.
    TTool stored = tool(2);
    stored.tool_type = ttDrill;
    stored.tool_name = "old name";
    drill->set_tool(stored);
    EXPECT_EQ(drill->get_tool().tool_type, ttDrill);
    EXPECT_EQ(drill->get_tool().tool_name, "tool F16");
    // A formula sees the size of the tool read last.
    EXPECT_DOUBLE_EQ(CalculCNC().CalcToFloat("_TOOL_DIMENSION_/2"), 8);
    // Reading the size of a tool that is in the table raises no error.
    EXPECT_FALSE(drill->get_has_error());
}

// The size is read from the table as a number, never spliced into a formula: a comma decimal
// reads as the number, and text that is no number gives no size and runs nothing.
TEST_F(DrillTest, TheToolSizeIsANumberWhateverItsTextHolds) {
    auto drill = drill_at(program, point3d_exp("1", "2", "3"));
    drill->set_diameter_expression("_TOOL_DIMENSION_");
    // INJECTED starts at 0. If any size text were run as a formula, the case "8;INJECTED:=1" would
    // set it to 1, and the final check would fail.
    CalculCNC().CalcToFloat("INJECTED:=0;");
    const struct {
        const char* dimension;
        double size;  // NaN: none
    } cases[] = {{"8.5", 8.5}, {"8,5", 8.5}, {" 12 ", 12}, {"", NAN}, {"LPZ", NAN}, {"8;INJECTED:=1", NAN},
                 {"INF", NAN}};
    // Each size twice under either decimal separator: a size set once is set alike again.
    for (const char* separator : {".", ",", "."}) {
        DecimalSeparatorGuard guard(separator);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.dimension) + " with " + separator);
            // Row 0 becomes a drill tool numbered 1 whose size text is the case's, and the tool is
            // set again so that the drill reads the new text.
            table()[0] = model_test::table_row(1, "D8", ttDrill, c.dimension);
            drill->set_tool(tool(1));
            // The table conversion and the drill's diameter must both equal the expected size, or
            // both be NaN.
            for (const double value : {tool_dimension_value(c.dimension), drill->get_diameter()}) {
                if (std::isnan(c.size))
                    EXPECT_TRUE(std::isnan(value));
                else
                    EXPECT_DOUBLE_EQ(value, c.size);
            }
        }
    }
    EXPECT_EQ(CalculCNC().CalcToFloat("INJECTED"), 0);
}

TEST_F(DrillTest, AMissingToolKeepsItsReferenceAndIsAnError) {
    auto drill = drill_at(program, point3d_exp("1", "2", "3"));
    drill->set_diameter_expression("_TOOL_DIMENSION_");
    drill->set_tool(tool(3));
    EXPECT_FALSE(drill->check_errors());

    // Once the saw's row is gone, get_tool keeps number 3 and id "S4" with no size. The drill
    // becomes erroneous and its diameter NaN.
    table().erase(table().begin() + 2);  // the saw leaves the table
    TTool missing = drill->get_tool();
    EXPECT_EQ(missing.tool_indx, 3);
    EXPECT_EQ(missing.tool_idt, "S4");
    EXPECT_EQ(missing.tool_dimension, "");
    EXPECT_TRUE(drill->get_has_error());
    EXPECT_TRUE(std::isnan(drill->get_diameter()));
    EXPECT_TRUE(drill->check_errors());
    // Copies and later reads keep the reference too.
    auto copy = query<ILeafCNC>(drill->clone());
    EXPECT_EQ(copy->get_tool().tool_idt, "S4");

    // With the row back at size 4.5, clearing the flag restores the diameter, and the clone also
    // reads the table's size.
    table().push_back(model_test::table_row(3, "S4", ttCut, "4.5"));
    drill->clear_has_error();
    EXPECT_DOUBLE_EQ(drill->get_diameter(), 4.5);
    EXPECT_FALSE(drill->check_errors());
    EXPECT_EQ(copy->get_tool().tool_dimension, "4.5");

    // A work without a tool is not missing one; a helper point carries no tool at all.
    drill->set_tool(empty_tool(ttDrill));
    drill->set_diameter_expression("8");
    EXPECT_FALSE(drill->check_errors());
    ComPtr<IHelperCNC> helper = program->new_helper();
    EXPECT_EQ(helper->get_tool().tool_indx, 0);  // its all-zero record
    EXPECT_FALSE(helper->check_errors());
    EXPECT_FALSE(helper->get_has_error());
}

TEST_F(DrillTest, NaNValuesRaiseTheErrorFlag) {
    struct Case {
        const char* what;
        std::function<void(IDrillCNC&)> read;
        bool error;
    };
    // Each case reads from a fresh drill whose x is the broken expression "LPX/". Reading the
    // point or the origin point raises the flag, and so does a broken or empty depth or diameter,
    // or a tool size with no tool. Setting a good point before reading leaves no error.
    const Case cases[] = {
        {"point", [](IDrillCNC& d) { d.get_point(); }, true},
        {"origin point", [](IDrillCNC& d) { d.get_origin_point(); }, true},
        {"empty depth", [](IDrillCNC& d) { d.set_depth_expression(""); d.get_depth(); }, true},
        {"depth", [](IDrillCNC& d) { d.set_depth_expression("LPZ+"); d.get_depth(); }, true},
        {"diameter", [](IDrillCNC& d) { d.set_diameter_expression("x8"); d.get_diameter(); }, true},
        {"tool size without a tool", [](IDrillCNC& d) { d.set_diameter_expression("_TOOL_DIMENSION_"); d.get_diameter(); }, true},
        {"good values", [](IDrillCNC& d) { d.set_point_expression(point3d_exp("1", "2", "3")); d.get_point(); d.get_depth(); d.get_diameter(); }, false},
    };
    for (const Case& c : cases) {
        auto drill = drill_at(program, point3d_exp("LPX/", "1", "2"));
        c.read(*drill);
        EXPECT_EQ(drill->get_has_error(), c.error) << c.what;
    }
    // A y that is not a number gives a NaN total point and raises the helper's error flag.
    ComPtr<IHelperCNC> helper = program->new_helper();
    helper->set_point_expression(point3d_exp("1", "nothing", "2"));
    EXPECT_TRUE(std::isnan(helper->get_total_point().y));
    EXPECT_TRUE(helper->get_has_error());
}

TEST_F(DrillTest, SettersReportOnlyChanges) {
    auto drill = drill_at(program, point3d_exp("1", "2", "3"));
    // The counter is reset after the drill is added. Setting each value to what it already holds
    // reports nothing.
    listener->calls = 0;
    drill->set_point_expression(point3d_exp("1", "2", "3"));
    drill->set_diameter_expression("8");
    drill->set_side(Side0);
    drill->set_cornerIN(aLB);
    drill->set_workingCorner(aLB);
    drill->set_speed_immersion(siSF);
    EXPECT_EQ(listener->calls, 0);
    // Two real changes give two calls. "8.0" counts as a change from "8" because the texts differ.
    drill->set_point_expression(point3d_exp("1", "2", "LPZ"));
    drill->set_diameter_expression("8.0");
    EXPECT_EQ(listener->calls, 2);
}

}  // namespace
