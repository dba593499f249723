/*
 * Exercises lines, arcs and Bézier curves inside setup groups and outline groups. Each member's
 * start is read from the end of the member before it, depths fall back on earlier members, and
 * tool, correction, width and corner may come from the group. The PathTest fixture appends members
 * to one setup group in the program. Tests change points, order, depths or corners and read back
 * expressions, values, error flags and the listener's count of reported changes. Mirrored parts
 * and working corners flip corrections and arc angles, and remembered values are compared with
 * fresh clones after each kind of change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "work_fixture.h"

namespace {

using model_test::WorkTest;

// NaN never compares equal to itself, so two missing depths count as the same only through the
// isnan test.
bool same_number(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

class PathTest : public WorkTest {
protected:
    // Members are initialised after the WorkTest base is built, so program already exists here;
    // the constructor then adds the group to the program.
    ComPtr<ISetupGroupCNC> path = program->new_setup_group();

    PathTest() { program->add(path); }

    // Every helper member gets an empty depth expression and is appended at the end of the path.
    // Its stored start therefore only counts when the member ends up first.
    ComPtr<ILineCNC> line(const TPoint2DExp& start, const TPoint2DExp& end) {
        ComPtr<ILineCNC> l = program->new_line();
        l->set_pointStartExp(start);
        l->set_pointEndExp(end);
        l->set_depth_expression("");
        path->add(l);
        return l;
    }
    ComPtr<IArcCNC> arc(const TPoint2DExp& start, const TPoint2DExp& centre, const std::string& angle) {
        ComPtr<IArcCNC> a = program->new_arc();
        a->set_pointStartExp(start);
        a->set_pointCenterExp(centre);
        a->set_angleExp(angle);
        a->set_depth_expression("");
        path->add(a);
        return a;
    }
    // Members are fetched by position, so an index names a different member after reordering,
    // removal or insertion.
    ComPtr<ISegmentCNC> member(int i) { return query<ISegmentCNC>(path->get_item(i)); }
};

TEST_F(PathTest, MembersStartWhereTheMemberBeforeEnds) {
    auto first = line(point2d_exp("0", "0"), point2d_exp("100", "0"));
    // The stored start (5, 5) is ignored: the start expression is the first member's end text
    // taken verbatim. Since LPY/4 evaluates to 100, LPY is 400 in this fixture.
    auto second = line(point2d_exp("5", "5"), point2d_exp("100", "LPY/4"));
    EXPECT_EQ(second->get_pointStartExp(), point2d_exp("100", "0"));
    EXPECT_EQ(second->get_pointStart(), make_float2(100, 0));
    EXPECT_EQ(second->get_pointEnd(), make_float2(100, 100));

    // Reordered members read their start from the new predecessor.
    second->set_index(0);
    EXPECT_EQ(second->get_pointStartExp(), point2d_exp("5", "5"));
    // After the swap the old first member reads the new predecessor's end expression as text,
    // LPY/4 included, not its value.
    EXPECT_EQ(first->get_pointStartExp(), point2d_exp("100", "LPY/4"));
    // Outside a path the stored start counts.
    path->remove(first);
    EXPECT_EQ(first->get_pointStartExp(), point2d_exp("0", "0"));
}

TEST_F(PathTest, ArcEndsFollowFromStartCentreAndAngle) {
    auto a = arc(point2d_exp("0", "50"), point2d_exp("50", "50"), "90");
    auto next = line(point2d_exp("0", "0"), point2d_exp("200", "0"));
    // Turning the start's vector from the centre, (-50, 0), by 90 degrees gives (0, -50), so the
    // end is (50, 0). The radius is the 50 between start and centre.
    EXPECT_EQ(a->get_pointEnd(), make_float2(50, 0));
    EXPECT_EQ(a->get_pointEndExp(), point2d_exp("50", "0"));
    EXPECT_EQ(next->get_pointStartExp(), point2d_exp("50", "0"));
    EXPECT_DOUBLE_EQ(a->get_radius(), 50);
    EXPECT_EQ(a->get_radiusExp(), "50");
    EXPECT_DOUBLE_EQ(a->get_total_angle(), a->get_angle());

    // Ends are written with at most two decimals, and the next arc turns on from there.
    a->set_angleExp("45");
    auto b = arc(point2d_exp("0", "0"), point2d_exp("50", "50"), "-45");
    // Moving b to index 1 puts it between the arc and the line. b now starts at the arc's end, and
    // next starts at b's end.
    b->set_index(1);
    EXPECT_EQ(b->get_pointStartExp(), point2d_exp("14.65", "14.65"));  // 14.6447 to thousandths first
    // From the rounded start 14.65 the radius is 35.35 times sqrt 2, about 49.992. Turning -45
    // degrees about (50, 50) therefore lands at x = 0.0076, written 0.01 instead of 0.
    EXPECT_EQ(b->get_pointEndExp(), point2d_exp("0.01", "50"));  // turned back from the rounded start
    EXPECT_EQ(next->get_pointStartExp(), point2d_exp("0.01", "50"));
}

TEST_F(PathTest, ArcRunsAndCascadesKeepTheChain) {
    // Four quarter arcs make a circle of radius 50 about (50, 50), then a line.
    auto q1 = arc(point2d_exp("0", "50"), point2d_exp("50", "50"), "90");
    auto q2 = arc(point2d_exp("9", "9"), point2d_exp("50", "50"), "90");
    auto q3 = arc(point2d_exp("9", "9"), point2d_exp("50", "50"), "90");
    auto q4 = arc(point2d_exp("9", "9"), point2d_exp("50", "50"), "90");
    auto tail = line(point2d_exp("9", "9"), point2d_exp("0", "0"));
    // Each quarter turn about the shared centre moves on from (0, 50) to (50, 0), (100, 50), (50,
    // 100) and back to (0, 50). The stored (9, 9) starts never show.
    EXPECT_EQ(q2->get_pointStartExp(), point2d_exp("50", "0"));
    EXPECT_EQ(q3->get_pointStartExp(), point2d_exp("100", "50"));
    EXPECT_EQ(q4->get_pointStartExp(), point2d_exp("50", "100"));
    EXPECT_EQ(tail->get_pointStartExp(), point2d_exp("0", "50"));

    // Moving the circle's first centre passes the new ends on in one change of the program.
    listener->calls = 0;
    // With its centre at (50, 0), q1's radius grows to about 70.7 and it ends at (0, -50). q2 to
    // q4 then end at (150, 0), (100, 150) and (-50, 100) about their unchanged centre, and the
    // tail starts at the last of these.
    q1->set_pointCenterExp(point2d_exp("50", "0"));
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(q2->get_pointStartExp(), point2d_exp("0", "-50"));
    EXPECT_EQ(tail->get_pointStartExp(), point2d_exp("-50", "100"));
    // The members' own starts were set on the way (15 digits), as a first member shows.
    path->remove(q1);
    EXPECT_EQ(q2->get_pointStartExp(), point2d_exp("0", "-50"));
    EXPECT_EQ(q3->get_pointStartExp(), point2d_exp("150", "0"));
    EXPECT_EQ(query<ISegmentCNC>(tail)->get_total_pointStart(), make_float2(-50, 100));
}

TEST_F(PathTest, EndAndStartSettersMoveTheNeighbours) {
    auto m0 = line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    auto m1 = line(point2d_exp("10", "0"), point2d_exp("20", "0"));
    auto m2 = line(point2d_exp("20", "0"), point2d_exp("30", "0"));
    listener->calls = 0;
    // Setting m1's end writes the same expression into m2's start, and the whole move is reported
    // as one change.
    m1->set_pointEndExp(point2d_exp("25", "5"));
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(m1->get_pointEndExp(), point2d_exp("25", "5"));
    EXPECT_EQ(m2->get_pointStartExp(), point2d_exp("25", "5"));
    m2->set_pointEndExp(point2d_exp("40", "0"));  // the last member moves nobody
    // Setting m2's start moves m1's end to match. m1's start, which is m0's end, stays where it
    // was.
    m2->set_pointStartExp(point2d_exp("26", "6"));
    EXPECT_EQ(m1->get_pointEndExp(), point2d_exp("26", "6"));
    EXPECT_EQ(m0->get_pointEndExp(), point2d_exp("10", "0"));

    // An arc's end is not stored: setting the start after an arc leaves the arc.
    auto a = arc(point2d_exp("0", "0"), point2d_exp("40", "10"), "90");
    line(point2d_exp("0", "0"), point2d_exp("0", "0"));
    // Member 4 follows the arc at index 3. The arc's centre stays put, and the line still starts
    // where the arc ends.
    member(4)->set_pointStartExp(point2d_exp("1", "1"));
    EXPECT_EQ(a->get_pointCenterExp(), point2d_exp("40", "10"));
    EXPECT_EQ(member(4)->get_pointStartExp(), a->get_pointEndExp());
}

TEST_F(PathTest, DepthsFallBackOnTheMembersBefore) {
    auto m0 = line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    auto m1 = line(point2d_exp("0", "0"), point2d_exp("20", "0"));
    auto m2 = line(point2d_exp("0", "0"), point2d_exp("30", "0"));
    auto m3 = line(point2d_exp("0", "0"), point2d_exp("40", "0"));
    // A first member without depth has none.
    EXPECT_TRUE(std::isnan(m1->get_depth()));
    EXPECT_TRUE(std::isnan(m0->get_depthEnd()));
    // Reading a missing depth on a member in a path raises its error flag, unlike the path itself
    // and a lone segment below.
    EXPECT_TRUE(m1->get_has_error());

    // A member without its own depth takes the end depth of the member before. Its end depth is
    // its own end expression, or else its depth, so m0's 5 carries through m1, m2 and m3.
    m0->set_depth_expression("5");
    EXPECT_DOUBLE_EQ(m3->get_depth(), 5);
    EXPECT_DOUBLE_EQ(m3->get_depthEnd(), 5);
    m1->set_depthEndExp("7");
    EXPECT_DOUBLE_EQ(m1->get_depth(), 5);  // its own end depth is not its depth
    EXPECT_DOUBLE_EQ(m1->get_depthEnd(), 7);
    // m2 has no depth of its own, so it starts at m1's end depth 7 rather than m1's depth 5.
    EXPECT_DOUBLE_EQ(m2->get_depth(), 7);
    m2->set_depth_expression("LPZ");
    // LPZ is 18, and with no end expression m2 ends at that depth, which m3 then inherits.
    EXPECT_DOUBLE_EQ(m2->get_depthEnd(), 18);
    EXPECT_DOUBLE_EQ(m3->get_depth(), 18);

    // The path itself has no depth, and that is no error.
    path->clear_has_error();
    EXPECT_TRUE(std::isnan(path->get_depth()));
    EXPECT_FALSE(path->get_has_error());
    // Outside a path the end depth is the depth, NaN without an error.
    ComPtr<ILineCNC> single = program->new_line();
    single->set_depth_expression("");
    EXPECT_TRUE(std::isnan(single->get_depthEnd()));
    EXPECT_FALSE(single->get_has_error());
    single->set_depth_expression("3");
    EXPECT_DOUBLE_EQ(single->get_depthEnd(), 3);
}

TEST_F(PathTest, MembersShareThePathsParameters) {
    path->set_tool(tool(2));
    path->set_correction(corrLeft);
    path->set_thicknesExp("_TOOL_DIMENSION_+1");
    path->set_insertSpeedExp("100");
    path->set_cornerIN(aRT);
    auto m = line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    m->set_tool(tool(3));
    m->set_correction(corrRight);
    m->set_thicknesExp("2");
    m->set_insertSpeedExp("50");
    m->set_cornerIN(aLB);
    EXPECT_EQ(m->get_tool(), tool(2));
    EXPECT_EQ(m->get_correction(), corrLeft);
    // The width formula is evaluated with the path's tool. tool(2) has dimension 16, so
    // _TOOL_DIMENSION_+1 gives 17 and the member's own 2 is not used.
    EXPECT_DOUBLE_EQ(m->get_thicknes(), 17);
    EXPECT_DOUBLE_EQ(m->get_insertSpeed(), 50);  // its own in a path
    EXPECT_EQ(m->get_cornerIN(), aRT);

    // Copies of a member take the shared values.
    auto copy = query<ISegmentCNC>(m->clone());
    EXPECT_EQ(copy->get_correction(), corrLeft);
    EXPECT_EQ(copy->get_tool(), tool(2));
    EXPECT_EQ(copy->get_cornerIN(), aRT);
}

TEST_F(PathTest, OutlineGroupsShareOnlyWithOneOutline) {
    ComPtr<IOutlineGroupCNC> outline = program->new_outline_group();
    program->add(outline);
    outline->set_tool(tool(2));
    outline->set_insertSpeedExp("100");
    outline->set_correction(corrRight);
    ComPtr<ILineCNC> m = program->new_line();
    outline->add(m);
    m->set_tool(tool(3));
    m->set_insertSpeedExp("");
    m->set_cornerIN(aLT);
    outline->set_cornerIN(aRB);

    // Without oneOutline the group shares nothing. The member keeps its own tool(3), whose
    // dimension 4 gives the width, the central correction of a new line and an empty, NaN insert
    // speed.
    EXPECT_DOUBLE_EQ(m->get_thicknes(), 4);
    EXPECT_EQ(m->get_correction(), corrCentral);
    EXPECT_TRUE(std::isnan(m->get_insertSpeed()));
    EXPECT_FALSE(m->get_has_error());  // an empty speed is no error

    // Turning oneOutline on gives the group's tool, correction and insert speed to the member. The
    // default _TOOL_DIMENSION_ width now reads tool(2)'s 16.
    outline->set_oneOutline(true);
    EXPECT_DOUBLE_EQ(m->get_thicknes(), 16);
    EXPECT_EQ(m->get_correction(), corrRight);
    EXPECT_DOUBLE_EQ(m->get_insertSpeed(), 100);
    EXPECT_EQ(m->get_cornerIN(), aLT);  // the corner stays the member's own

    // An outline group's own points are no error.
    auto outline_segment = query<ISegmentCNC>(outline);
    outline_segment->set_pointStartExp(point2d_exp("", ""));
    EXPECT_TRUE(std::isnan(outline_segment->get_pointStart().x));
    EXPECT_FALSE(outline->get_has_error());

    // Copies take the flag and the stored tool; a path made from the group is named after it.
    auto copy = query<IOutlineGroupCNC>(outline->clone());
    EXPECT_TRUE(copy->get_oneOutline());
    EXPECT_EQ(copy->get_tool(), tool(2));
    EXPECT_FALSE(query<ICutParametersCNC>(copy->get_item(0))->get_outline());
    auto named = program->new_line();
    named->set_name("Contour");
    // The result is a setup group named after the given line with " - Cloned" added, holding the
    // outline group's one member.
    auto cloned = outline->clone_as_setup_group(named);
    EXPECT_TRUE(supports<ISetupGroupCNC>(cloned));
    EXPECT_EQ(cloned->get_name(), "Contour - Cloned");
    EXPECT_EQ(cloned->get_count(), 1);
}

TEST_F(PathTest, AOneOutlineMemberWithoutADepthRunsAtTheGroupsDepth) {
    ComPtr<IOutlineGroupCNC> outline = program->new_outline_group();
    ComPtr<IEntityCNC> plain = program->new_group();
    program->add(plain);
    plain->add(outline);  // wherever the group sits
    outline->set_tool(tool(2));
    query<ILeafCNC>(outline)->set_depth_expression("LPZ+1");
    ComPtr<ILineCNC> m = program->new_line();
    outline->add(m);
    m->set_pointStartExp(point2d_exp("0", "0"));
    m->set_pointEndExp(point2d_exp("10", "0"));
    m->set_depth_expression("");
    const double group_depth = outline->get_depth();

    EXPECT_TRUE(std::isnan(m->get_depth())) << "separate paths: the member's own";
    outline->set_oneOutline(true);
    // Under oneOutline an empty member depth takes the group's evaluated LPZ+1, and so does the
    // end depth. The member's own depth and end depth still win once set.
    EXPECT_DOUBLE_EQ(m->get_depth(), group_depth);
    EXPECT_DOUBLE_EQ(m->get_depthEnd(), group_depth);
    EXPECT_FALSE(m->check_errors());
    m->set_depth_expression("3");
    EXPECT_DOUBLE_EQ(m->get_depth(), 3);
    EXPECT_DOUBLE_EQ(m->get_depthEnd(), 3);
    m->set_depthEndExp("4");
    EXPECT_DOUBLE_EQ(m->get_depthEnd(), 4);
}

TEST_F(PathTest, WidthNeedsATool) {
    auto m = line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    m->set_depth_expression("5");
    m->set_thicknesExp("_TOOL_DIMENSION_");
    EXPECT_TRUE(std::isnan(m->get_thicknes()));
    EXPECT_TRUE(m->get_has_error());
    // Evaluated on its own in the shared calculator, outside any member, _TOOL_DIMENSION_ also
    // gives NaN.
    EXPECT_TRUE(std::isnan(CalculCNC().CalcToFloat("_TOOL_DIMENSION_")));

    path->set_tool(tool(3));
    // The flag raised above is cleared first, so that check_errors alone decides the result.
    m->clear_has_error();
    EXPECT_DOUBLE_EQ(m->get_thicknes(), 4);
    EXPECT_FALSE(m->check_errors());

    // The path's tool leaves the table: the reference stays, the width and the check fail.
    table().pop_back();
    EXPECT_EQ(path->get_tool().tool_idt, "S4");
    EXPECT_EQ(m->get_tool().tool_indx, 3);
    EXPECT_TRUE(std::isnan(m->get_thicknes()));
    EXPECT_TRUE(m->check_errors());
    EXPECT_TRUE(path->check_errors());
}

TEST_F(PathTest, CompensationAndCornerOnMirroredParts) {
    ComPtr<ILineCNC> cut = program->new_line();
    cut->set_correction(corrLeft);
    part_mirrored = true;
    // On a mirrored part the working correction is the stored one mirrored, and setting the
    // working value stores the mirrored value back.
    EXPECT_EQ(cut->get_workingCorrection(), corrRight);
    listener->calls = 0;
    cut->set_workingCorrection(corrRight);
    EXPECT_EQ(cut->get_correction(), corrLeft);
    EXPECT_EQ(listener->calls, 1);  // reported even without a change
    part_mirrored = false;

    struct Case {
        TCorner from, to;
        TCorrection before, after;
    };
    const Case cases[] = {{aLB, aRB, corrRight, corrLeft}, {aLB, aLT, corrLeft, corrRight},
                          {aLB, aRT, corrRight, corrRight}, {aRB, aLT, corrLeft, corrLeft},
                          {aLB, aRB, corrCentral, corrCentral}};
    // A working-corner change that mirrors one axis (LB to RB, or LB to LT) swaps left and right
    // correction. Changing both axes, as LB to RT or RB to LT, flips twice and leaves it. A
    // central correction stays central.
    for (const Case& c : cases) {
        ComPtr<ILineCNC> l = program->new_line();
        l->set_cornerIN(c.from);
        l->set_correction(c.before);
        l->set_workingCorner(c.to);
        EXPECT_EQ(l->get_correction(), c.after) << c.from << " to " << c.to;
        EXPECT_EQ(l->get_cornerIN(), c.to);
    }

    // A path's corner reaches every member at once.
    auto m0 = line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    auto m1 = line(point2d_exp("0", "0"), point2d_exp("10", "10"));
    listener->calls = 0;
    path->set_workingCorner(aRT);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(query<ILeafCNC>(m0)->get_workingCorner(), aRT);
    // From the right top corner of a 600 x 400 plate, m1's start (10, 0) and end (10, 10) map to x
    // = 600 - 10 = 590. Their y values become 400 - 0 and 400 - 10.
    EXPECT_EQ(m1->get_origin_pointEnd(), make_float2(590, 390));
    EXPECT_EQ(m1->get_origin_pointStart(), make_float2(590, 400));
}

TEST_F(PathTest, AFailingListenerLeavesNoUpdateOpen) {
    struct CThrowingListener : CInterfacedObject, virtual IEntityCNC_events {
        void entity_changed(const ComPtr<IEntityCNC>&) override { throw Exception("listener failed"); }
        // Answers queries for IEntityCNC_events itself and hands every other interface id to the
        // base.
        bool get_interface(const GUID& iid, void** obj) override {
            return answer<IEntityCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
        }
    };
    auto m0 = line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    auto m1 = line(point2d_exp("0", "0"), point2d_exp("10", "10"));
    auto failing = make_object<CThrowingListener>();
    ConnectEventTarget(m1.get(), failing.get(), "failing listener");
    listener->calls = 0;
    // Both calls reach m1: the corner directly, and the end move through m1's start. Each call
    // therefore throws from the failing listener.
    EXPECT_THROW(path->set_workingCorner(aRB), Exception);
    EXPECT_THROW(m0->set_pointEndExp(point2d_exp("20", "0")), Exception);
    EXPECT_EQ(listener->calls, 2);  // each update was closed and told once
    // Disconnected before the next change, so only the fixture's listener sees it.
    DisconnectEventTarget(m1.get(), failing.get());

    m0->set_name("after");
    EXPECT_EQ(listener->calls, 3);  // told at once: no update was left open
}

TEST_F(PathTest, ArcAngleSignFollowsTheWorkingCorner) {
    auto a = arc(point2d_exp("0", "50"), point2d_exp("50", "50"), "30");
    // The working angle changes sign for the corners that mirror one axis, RB and LT, and keeps it
    // for LB and RT, like the correction above.
    const std::pair<TCorner, double> cases[] = {{aLB, 30}, {aRB, -30}, {aRT, 30}, {aLT, -30}};
    for (auto [corner, angle] : cases) {
        path->set_cornerIN(corner);
        a->set_cornerIN(corner);
        EXPECT_DOUBLE_EQ(a->get_workingAngle(), angle) << corner;
    }
    // The loop ends at LT, so the origin centre keeps x = 50 and mirrors y to 400 - 50 = 350. The
    // total centre stays at the written (50, 50).
    EXPECT_EQ(a->get_origin_pointCenter(), make_float2(50, 350));
    EXPECT_EQ(a->get_total_pointCenter(), make_float2(50, 50));
}

TEST_F(PathTest, NaNValuesRaiseTheErrorFlag) {
    struct Case {
        const char* what;
        std::function<void(IArcCNC&)> change;
        std::function<void(IArcCNC&)> read;
        bool error;
    };
    const Case cases[] = {
        {"start", [](IArcCNC& a) { a.set_pointStartExp(point2d_exp("q", "0")); }, [](IArcCNC& a) { a.get_pointStart(); }, true},
        {"angle", [](IArcCNC& a) { a.set_angleExp("90+"); }, [](IArcCNC& a) { a.get_pointEnd(); }, true},
        {"centre alone", [](IArcCNC& a) { a.set_pointCenterExp(point2d_exp("q", "0")); }, [](IArcCNC& a) { a.get_pointCenter(); }, false},
        {"feed speed", [](IArcCNC& a) { a.set_feedSpeedExp("fast"); }, [](IArcCNC& a) { a.get_feedSpeed(); }, true},
        {"empty feed speed", [](IArcCNC& a) { a.set_feedSpeedExp(""); }, [](IArcCNC& a) { a.get_feedSpeed(); }, false},
        {"end depth", [](IArcCNC& a) { a.set_depthEndExp("LPZ+"); }, [](IArcCNC& a) { a.get_depthEnd(); }, true},
        {"width without tool", [](IArcCNC&) {}, [](IArcCNC& a) { a.get_thicknes(); }, true},
    };
    for (const Case& c : cases) {
        ComPtr<IArcCNC> a = program->new_arc();
        c.change(*a);
        // Clearing after the change leaves only the read to raise the flag. A NaN centre and an
        // empty feed speed raise none.
        a->clear_has_error();
        c.read(*a);
        EXPECT_EQ(a->get_has_error(), c.error) << c.what;
    }
    ComPtr<IBezierCNC> b = program->new_bezier();
    b->set_P3Exp(point2d_exp("1", "P"));
    EXPECT_TRUE(std::isnan(b->get_origin_P3().y));
    EXPECT_TRUE(b->get_has_error());
    b->set_P3Exp(point2d_exp("1", "2"));
    b->set_tool(tool(2));
    EXPECT_FALSE(b->check_errors());
    EXPECT_EQ(b->get_total_P2(), make_float2(100, 150));
}

TEST_F(PathTest, SeriesCopiesShiftPointsOrOffsets) {
    // The copies below show a step of 10 along x per copy index. Copy 2 of the line runs from 20
    // to 30, and copy 1 moves the default arc centre from 50 to 60 and the Bézier's P3 from 200 to
    // 210.
    TSerie s = serie("3", "10");
    auto l = line(point2d_exp("0", "0"), point2d_exp("10", "5"));
    l->set_serie(s);
    l->set_glueEndY(true);
    auto copy = query<ILineCNC>(l->create_serie_copy(2));
    EXPECT_EQ(copy->get_pointStart(), make_float2(20, 0));
    EXPECT_EQ(copy->get_pointEnd(), make_float2(30, 5));
    EXPECT_TRUE(copy->get_glueEndY());

    ComPtr<IArcCNC> a = program->new_arc();
    a->set_serie(s);
    auto arc_copy = query<IArcCNC>(a->create_serie_copy(1));
    EXPECT_EQ(arc_copy->get_pointCenter(), make_float2(60, 50));
    EXPECT_EQ(arc_copy->get_pointEnd(), make_float2(60, 0));

    ComPtr<IBezierCNC> b = program->new_bezier();
    b->set_serie(s);
    auto bezier_copy = query<IBezierCNC>(b->create_serie_copy(1));
    EXPECT_EQ(bezier_copy->get_P3(), make_float2(210, 150));

    // Groups and paths move by their offset; their members stay.
    path->set_serie(s);
    path->set_glueEndX(true);
    auto path_copy = path->create_serie_copy(1);
    EXPECT_EQ(path_copy->get_offset(), make_float3(10, 0, 0));
    EXPECT_EQ(query<ISegmentCNC>(path_copy->get_item(0))->get_pointStart(), make_float2(0, 0));
    EXPECT_FALSE(query<ILeafCNC>(path_copy)->get_glueEndX());  // not copied for groups
    auto g = program->new_group();
    g->set_serie(s);
    g->set_offset_exp(point3d_exp("5", "1", "0"));
    // The offset (5, 1, 0) grows by 10 in x per index, and copy 0 keeps it unchanged.
    EXPECT_EQ(g->create_serie_copy(2)->get_offset(), make_float3(25, 1, 0));
    EXPECT_EQ(g->create_serie_copy(0)->get_offset(), make_float3(5, 1, 0));
}

TEST_F(PathTest, RememberedValuesFollowEveryChange) {
    // R is a calculator variable used by the member formulas below, so changing it must refresh
    // every remembered value.
    CalculCNC().VariableList().assign("R", "20");
    line(point2d_exp("0", "0"), point2d_exp("100", "0"))->set_depth_expression("5");
    arc(point2d_exp("0", "0"), point2d_exp("100", "R"), "90");
    arc(point2d_exp("0", "0"), point2d_exp("100+R", "R"), "-45");
    arc(point2d_exp("0", "0"), point2d_exp("80", "LPY/10"), "30")->set_depthEndExp("7");
    line(point2d_exp("0", "0"), point2d_exp("10", "10"));
    arc(point2d_exp("0", "0"), point2d_exp("0", "0"), "R");

    // Every read is compared with a copy made after the change, which remembers nothing yet.
    auto same_as_new = [&](const char* what) {
        auto fresh = path->clone();
        for (int i = 0; i < path->get_count(); ++i) {
            auto m = member(i);
            auto f = query<ISegmentCNC>(fresh->get_item(i));
            SCOPED_TRACE(testing::Message() << what << ", member " << i);
            EXPECT_EQ(m->get_pointStartExp(), f->get_pointStartExp());
            EXPECT_EQ(m->get_pointEnd(), f->get_pointEnd());
            // Depths are compared with same_number, because a member whose depth is missing gives
            // NaN on both sides.
            EXPECT_TRUE(same_number(m->get_depth(), f->get_depth()));
            EXPECT_TRUE(same_number(m->get_depthEnd(), f->get_depthEnd()));
        }
    };
    // The changes run in order on the same path, each acting on the members left by the ones
    // before. After "removed" the first line is gone, and the inserted line then becomes the new
    // first member.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first read", [] {}},
        {"variable", [] { CalculCNC().VariableList().assign("R", "35"); }},
        {"variables replaced", [] { CalculCNC().SetVariables("LPX=600\r\nLPY=300\r\nLPZ=18\r\nR=35\r\n"); }},
        {"angle", [&] { query<IArcCNC>(member(2))->set_angleExp("-60"); }},
        {"centre", [&] { query<IArcCNC>(member(1))->set_pointCenterExp(point2d_exp("90", "R")); }},
        {"line end", [&] { member(0)->set_pointEndExp(point2d_exp("95", "5")); }},
        {"first start", [&] { member(0)->set_pointStartExp(point2d_exp("1", "1")); }},
        {"order", [&] { path->get_item(4)->set_index(1); }},
        {"depth", [&] { member(3)->set_depthEndExp(""); }},
        {"removed", [&] { path->remove(path->get_item(0)); }},
        {"inserted", [&] { line(point2d_exp("2", "2"), point2d_exp("3", "3"))->set_index(0); }},
        {"replaced", [&] { path->replace(path->get_item(1), program->new_line()); }},
        {"assigning formula", [&] { query<IArcCNC>(member(3))->set_angleExp("T:=R+1"); }},
    };
    for (const auto& [what, change] : changes) {
        same_as_new("before");  // fills what the path remembers
        change();
        same_as_new(what);
    }
}

TEST_F(PathTest, LastPathSegmentSkipsGeneratedMembers) {
    // An empty path reports -1. Members marked resultant and non-segment items such as the drill
    // are skipped, so with member 1 resultant the answer falls back to 0.
    EXPECT_EQ(path->get_Last_item_pathSegment(), -1);
    line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    line(point2d_exp("0", "0"), point2d_exp("10", "0"));
    EXPECT_EQ(path->get_Last_item_pathSegment(), 1);
    member(1)->set_resultant(true);
    path->add(program->new_drill());
    EXPECT_EQ(path->get_Last_item_pathSegment(), 0);
}

}  // namespace
