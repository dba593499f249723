/*
 * Tests the editor's mirror operation at two levels: the text transform that wraps a coordinate or
 * angle expression in a mirror term and unwraps one it wrapped, and what mirroring a focused
 * element or the whole program does to sides, corners, series angles, segment points, cutter
 * corrections and group offsets. Each test builds a tree with the OperationsTest helpers, sets or
 * clears the editor's focus, calls mirror, and compares expressions, evaluated positions on the
 * 600 x 400 panel, the program's XML or the number of undo steps. MirroredProgram holds every kind
 * of element and checks that two mirrors restore the program and that evaluated front-face points
 * land at 600 - x or 400 - y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cnc/editor/mirror_expression.h"
#include "operations_fixture.h"

namespace {

// The cases fix the wrapped form, which is the prefix, the text, a blank and a closing bracket.
// Unwrapping needs a prefix whose own bracket closes at the very end; it also drops blanks, so " a
// + 2 * b " comes back as "a+2*b". Blanks around the prefix and its bracket are accepted when
// unwrapping. Empty or blank-only text is returned unchanged, and "bad(" is simply wrapped.
TEST(MirrorExpression, WrapsOnceAndUnwrapsWhatItWrapped) {
    struct Case {
        std::string expression;
        std::string_view prefix;
        std::string mirrored;
    };
    // Each row gives the input, the prefix to mirror with and the expected text. For example,
    // "100" with the work-X prefix becomes "_MIR_WORK_X_-(100 )", and feeding that back gives
    // "100".
    const Case cases[] = {
        {"100", mirror_work_x_prefix, "_MIR_WORK_X_-(100 )"},
        {"_MIR_WORK_X_-(100 )", mirror_work_x_prefix, "100"},
        {" a + 2 * b ", mirror_work_y_prefix, "_MIR_WORK_Y_-( a + 2 * b  )"},
        {"_MIR_WORK_Y_-( a + 2 * b  )", mirror_work_y_prefix, "a+2*b"},
        {" _MIR_GROUP_ * ( 10 ) ", mirror_group_prefix, "10"},
        {"", mirror_arc_angle_prefix, ""},
        {"  ", mirror_arc_angle_prefix, "  "},
        {"bad(", mirror_angle_x_prefix, "_MIR_ANGLE_X_-(bad( )"},
        // Only the bracket that closes the prefix's own ends a mirrored expression.
        {"_MIR_WORK_X_-(a)+(b)", mirror_work_x_prefix, "_MIR_WORK_X_-(_MIR_WORK_X_-(a)+(b) )"},
        {"_MIR_WORK_X_-((a)+(b))", mirror_work_x_prefix, "(a)+(b)"},
        // Another mirror's prefix is an ordinary term.
        {"_MIR_WORK_Y_-(5 )", mirror_work_x_prefix, "_MIR_WORK_X_-(_MIR_WORK_Y_-(5 ) )"},
    };
    // SCOPED_TRACE puts the input into any failure message, so a failing row can be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(mirror_expression(c.expression, c.prefix), c.mirrored);
    }
    // The input only looks mirrored, so the first call wraps it. The second call then removes
    // exactly that wrap, and the input comes back character for character.
    EXPECT_EQ(mirror_expression(mirror_expression("_MIR_WORK_X_-(a)+(b)", mirror_work_x_prefix), mirror_work_x_prefix),
              "_MIR_WORK_X_-(a)+(b)");
}

// Adds arc and bezier builders to the operations fixture, and a step that focuses an element and
// mirrors it. In these tests vertical = true mirrors the X coordinates and false mirrors Y.
class Mirroring : public OperationsTest {
protected:
    ComPtr<IArcCNC> arc(const ComPtr<IEntityCNC>& parent, const std::string& name = "a") {
        return place(program()->new_arc(), parent, name);
    }
    ComPtr<IBezierCNC> bezier(const ComPtr<IEntityCNC>& parent, const std::string& name = "b") {
        return place(program()->new_bezier(), parent, name);
    }
    // Focus comes first because mirror acts on the focused element; with nothing focused it
    // mirrors the whole program.
    void mirror_focused(const ComPtr<IEntityCNC>& element, bool vertical) {
        editor->set_focused(element);
        editor->mirror(vertical);
    }
};

// Table test for drills and helpers. In a vertical mirror, works on sides 0, 2 and 5 get their X
// wrapped. Works on sides 1 and 3 swap to the other side, their corner's left and right letter
// swaps, and the point stays as it is. Horizontal mirrors do the same with Y, with sides 2 and 4
// and the bottom and top letter. The last column gives, for each case, whether the series angle is
// wrapped and with which prefix.
TEST_F(Mirroring, WorksMirrorTheirCoordinateOrMoveToTheOppositeFace) {
    // These are the expected wrapped forms of the X of 100, the Y of 50 and the series angle of 30
    // used in the rows.
    const std::string x = "_MIR_WORK_X_-(100 )", y = "_MIR_WORK_Y_-(50 )";
    const std::string angle_x = "_MIR_ANGLE_X_-(30 )", angle_y = "_MIR_ANGLE_Y_-(30 )";
    struct Case {
        bool vertical;
        TSide side;
        TCorner corner;
        std::string x;
        TSide new_side;
        TCorner new_corner;
        TPoint3DExp new_point;
        std::string new_angle;
    };
    // Each row lists the direction, the starting side, corner and X, then the expected side,
    // corner, point and series angle. For example, a vertical mirror of side 1 at corner aLB gives
    // side 3 at aRB, and X stays "100".
    const Case cases[] = {
        {true, Side0, aLB, "100", Side0, aLB, {x, "50", "7"}, angle_x},
        {true, Side2, aRT, "100", Side2, aRT, {x, "50", "7"}, angle_x},
        {true, Side5, aLB, "100", Side5, aLB, {x, "50", "7"}, angle_x},
        {true, Side1, aLB, "100", Side3, aRB, {"100", "50", "7"}, "30"},
        {true, Side1, aLT, "100", Side3, aRT, {"100", "50", "7"}, "30"},
        {true, Side3, aRB, "100", Side1, aLB, {"100", "50", "7"}, angle_y},
        {true, Side3, aRT, "100", Side1, aLT, {"100", "50", "7"}, angle_y},
        // A coordinate mirrored before keeps the work where it was put.
        {true, Side1, aLB, x, Side1, aLB, {x, "50", "7"}, angle_y},
        {false, Side0, aLB, "100", Side0, aLB, {"100", y, "7"}, angle_y},
        {false, Side1, aLB, "100", Side1, aLB, {"100", y, "7"}, angle_x},
        {false, Side3, aRB, "100", Side3, aRB, {"100", y, "7"}, angle_x},
        {false, Side5, aLB, "100", Side5, aLB, {"100", y, "7"}, angle_x},
        {false, Side2, aRB, "100", Side4, aRT, {"100", "50", "7"}, "30"},
        {false, Side2, aLB, "100", Side4, aLT, {"100", "50", "7"}, "30"},
        {false, Side4, aLT, "100", Side2, aLB, {"100", "50", "7"}, "30"},
        {false, Side4, aRT, "100", Side2, aRB, {"100", "50", "7"}, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertical ? "vertical" : "horizontal") + " side " + std::to_string(c.side) +
                     " corner " + std::to_string(c.corner) + " x " + c.x);
        // A drill and a helper share the same point, so each row checks both kinds of work.
        const ComPtr<IDrillCNC> d = drill(program(), {c.x, "50", "7"});
        const ComPtr<IHelperCNC> h = place(program()->new_helper(), program(), "h");
        h->set_point_expression({c.x, "50", "7"});
        // Side, corner and series are set through ILeafCNC, which both kinds share. Each work is
        // then focused and mirrored on its own.
        for (const ComPtr<ILeafCNC>& work : {ComPtr<ILeafCNC>(d), ComPtr<ILeafCNC>(h)}) {
            work->set_side(c.side);
            work->set_cornerIN(c.corner);
            // A series of one piece is inactive, yet its 30-degree angle is still expected to be
            // mirrored.
            work->set_serie(serie_of("1", "30"));
            mirror_focused(work, c.vertical);
            EXPECT_EQ(work->get_side(), c.new_side);
            EXPECT_EQ(work->get_cornerIN(), c.new_corner);
            EXPECT_EQ(work->get_serie().angleExp, c.new_angle);
        }
        // The points are compared once both works have been mirrored, since each mirror changes
        // only its own work.
        EXPECT_EQ(d->get_point_expression(), c.new_point);
        EXPECT_EQ(h->get_point_expression(), c.new_point);
    }
}

// A vertical mirror of the line wraps the X of both points and its series angle, and turns the
// right correction into a left one. A horizontal mirror of the arc wraps the Y of its start and
// centre, wraps its sweep with the arc-angle prefix and turns left into right. The bezier keeps
// its central correction.
TEST_F(Mirroring, SegmentsMirrorTheirPointsAngleSeriesAndCorrection) {
    const ComPtr<IGroupCNC> g = group(program());
    const ComPtr<ILineCNC> l = line(g, {"10", "20"}, {"110", "20"});
    l->set_correction(corrRight);
    l->set_serie(serie_of("1", "30"));
    const ComPtr<IArcCNC> a = arc(g);
    a->set_correction(corrLeft);
    const ComPtr<IBezierCNC> b = bezier(g);
    b->set_correction(corrCentral);

    mirror_focused(l, true);
    EXPECT_EQ(l->get_pointStartExp(), point2d_exp("_MIR_WORK_X_-(10 )", "20"));
    EXPECT_EQ(l->get_pointEndExp(), point2d_exp("_MIR_WORK_X_-(110 )", "20"));
    EXPECT_EQ(l->get_serie().angleExp, "_MIR_ANGLE_X_-(30 )");
    EXPECT_EQ(l->get_correction(), corrLeft);

    mirror_focused(a, false);
    EXPECT_EQ(a->get_pointStartExp(), point2d_exp("0", "_MIR_WORK_Y_-(50 )"));
    EXPECT_EQ(a->get_pointCenterExp(), point2d_exp("50", "_MIR_WORK_Y_-(50 )"));
    // The arc-angle prefix is the same for both directions, so the vertical mirror that follows
    // unwraps the sweep back to "90".
    EXPECT_EQ(a->get_angleExp(), "_MIR_ARC_ANGLE_*(90 )");
    EXPECT_EQ(a->get_correction(), corrRight);
    mirror_focused(a, true);
    EXPECT_EQ(a->get_angleExp(), "90");

    mirror_focused(b, true);
    EXPECT_EQ(b->get_P2Exp(), point2d_exp("_MIR_WORK_X_-(100 )", "150"));
    EXPECT_EQ(b->get_P3Exp(), point2d_exp("_MIR_WORK_X_-(200 )", "150"));
    EXPECT_EQ(b->get_correction(), corrCentral);
}

// Mirroring a focused path wraps its offset X with the group prefix and its series angle with the
// angle-X prefix, and it flips the correction. Among its lines, only the first start and each end
// are wrapped, because every later start follows the previous line's end.
TEST_F(Mirroring, APathMirrorsItsFirstStartAndEveryEnd) {
    const ComPtr<ISetupGroupCNC> p = path(program());
    p->set_correction(corrRight);
    p->set_offset_exp({"10", "5", "0"});
    p->set_serie(serie_of("1", "45"));
    const ComPtr<ILineCNC> first = line(p, {"0", "0"}, {"100", "0"});
    const ComPtr<ILineCNC> second = line(p, {"100", "0"}, {"100", "50"});
    const ComPtr<ILineCNC> third = line(p, {"100", "50"}, {"0", "50"});

    mirror_focused(p, true);
    EXPECT_EQ(p->get_offset_exp(), point3d_exp("_MIR_GROUP_*(10 )", "5", "0"));
    EXPECT_EQ(p->get_serie().angleExp, "_MIR_ANGLE_X_-(45 )");
    EXPECT_EQ(p->get_correction(), corrLeft);
    EXPECT_EQ(first->get_pointStartExp(), point2d_exp("_MIR_WORK_X_-(0 )", "0"));
    EXPECT_EQ(first->get_pointEndExp(), point2d_exp("_MIR_WORK_X_-(100 )", "0"));
    // The second line's start is not wrapped separately; it reads the first line's end.
    EXPECT_EQ(second->get_pointStartExp(), first->get_pointEndExp());
    EXPECT_EQ(second->get_pointEndExp(), point2d_exp("_MIR_WORK_X_-(100 )", "50"));
    EXPECT_EQ(third->get_pointEndExp(), point2d_exp("_MIR_WORK_X_-(0 )", "50"));

    // A focused member has both ends mirrored: its start is its neighbour's end.
    mirror_focused(third, true);
    // The focused third line was mirrored a second time. Its start, which is the second line's
    // end, and its own end both unwrap to the plain values.
    EXPECT_EQ(third->get_pointStartExp(), point2d_exp("100", "50"));
    EXPECT_EQ(second->get_pointEndExp(), point2d_exp("100", "50"));
    EXPECT_EQ(third->get_pointEndExp(), point2d_exp("0", "50"));
}

// With an outline group focused, mirror changes nothing, and the XML stays byte for byte the same.
// With nothing focused, the whole program is mirrored: the group offset and the drill's X are
// wrapped, and the outline group keeps its right correction while its lines are still mirrored.
TEST_F(Mirroring, TheWholeProgramLeavesOutlineGroupsTheirOwnValues) {
    const ComPtr<IGroupCNC> g = group(program());
    g->set_offset_exp({"10", "0", "0"});
    const ComPtr<IDrillCNC> d = drill(g, {"20", "30", "LPZ"});
    const ComPtr<IOutlineGroupCNC> outline = place(program()->new_outline_group(), program(), "O");
    outline->set_correction(corrRight);
    const ComPtr<ILineCNC> edge = line(outline, {"0", "0"}, {"LPX", "0"});

    editor->set_focused(outline);
    start_history();
    const std::string before = program_xml();
    editor->mirror_vertical();
    EXPECT_EQ(program_xml(), before);

    editor->set_focused(nullptr);
    editor->mirror_vertical();
    EXPECT_EQ(g->get_offset_exp().x, "_MIR_GROUP_*(10 )");
    EXPECT_EQ(d->get_point_expression().x, "_MIR_WORK_X_-(20 )");
    // The drill sits at 20 inside a group offset by 10, so its total X is 30. Mirrored across the
    // 600-wide panel, it evaluates to 570.
    EXPECT_DOUBLE_EQ(d->get_total_point().x, 600 - 30);
    EXPECT_EQ(outline->get_correction(), corrRight);
    EXPECT_EQ(edge->get_pointStartExp(), point2d_exp("_MIR_WORK_X_-(0 )", "0"));
    EXPECT_EQ(edge->get_pointEndExp(), point2d_exp("_MIR_WORK_X_-(LPX )", "0"));
    EXPECT_EQ(undo_steps(), 2);
}

// Focusing a copy made by a series leads to mirroring the whole program. The focus is cleared,
// both drills have their Y wrapped, and the series still holds one copy rather than gaining
// duplicates.
TEST_F(Mirroring, AFocusedGeneratedCopyMirrorsTheWholeProgram) {
    const ComPtr<IDrillCNC> d = drill(program(), {"20", "30", "LPZ"});
    d->set_serie(serie_of("2", "0"));
    const ComPtr<IDrillCNC> other = drill(program(), {"40", "30", "LPZ"});
    // refresh generates the series copy, which becomes the drill's only child.
    editor->refresh();
    ASSERT_EQ(d->get_count(), 1);
    mirror_focused(d->get_item(0), false);
    EXPECT_FALSE(editor->focused());
    EXPECT_EQ(d->get_point_expression().y, "_MIR_WORK_Y_-(30 )");
    EXPECT_EQ(other->get_point_expression().y, "_MIR_WORK_Y_-(30 )");
    EXPECT_EQ(d->get_count(), 1);
}

// A program with every kind of element, written without blanks.
class MirroredProgram : public Mirroring {
protected:
    // The expressions have no blanks because unwrapping removes blanks. Only blank-free text comes
    // back identical after two mirrors, which the XML comparison needs. The refresh at the end
    // generates the series copies, so the point collector sees them too.
    MirroredProgram() {
        const ComPtr<IDrillCNC> front = drill(program(), {"100", "50", "LPZ"}, "front");
        front->set_serie(serie_of("3", "30"));
        const ComPtr<IDrillCNC> left = drill(program(), {"0", "80", "LPZ/2"}, "left");
        left->set_side(Side1);
        const ComPtr<IDrillCNC> down = drill(program(), {"150", "0", "LPZ/2"}, "down");
        down->set_side(Side2);
        down->set_serie(serie_of("2", "0"));
        const ComPtr<IHelperCNC> helper = place(program()->new_helper(), program(), "helper");
        helper->set_point_expression({"LPX/3", "LPY-20", "LPZ"});

        const ComPtr<IGroupCNC> g = group(program(), "group");
        g->set_offset_exp({"10", "15", "0"});
        g->set_serie(serie_of("2", "90"));
        drill(g, {"20", "30", "LPZ"}, "in group");
        const ComPtr<ILineCNC> cut = line(g, {"10", "20"}, {"110", "60"}, "cut");
        cut->set_correction(corrRight);
        arc(g, "arc");
        bezier(g, "bezier");

        const ComPtr<ISetupGroupCNC> p = path(program(), "path");
        p->set_correction(corrLeft);
        line(p, {"200", "100"}, {"300", "100"}, "p1");
        const ComPtr<IArcCNC> turn = arc(p, "p2");
        turn->set_pointCenterExp({"300", "150"});
        turn->set_angleExp("-90");
        line(p, {"0", "0"}, {"200", "200"}, "p3");
        const ComPtr<IBezierCNC> curve = bezier(p, "p4");
        curve->set_pointEndExp({"100", "300"});

        const ComPtr<IOutlineGroupCNC> outline = place(program()->new_outline_group(), program(), "outline");
        line(outline, {"0", "0"}, {"LPX", "0"}, "o1");
        line(outline, {"LPX", "0"}, {"LPX", "LPY"}, "o2");
        editor->refresh();
    }

    // Every evaluated point of the works and segments on the front face, copies included.
    static void collect_points(IEntityCNC& parent, std::vector<float2>& points) {
        // The recursion follows tree order, so the collected points of the original and the
        // mirrored program pair up by index.
        for (int i = 0, n = parent.get_count(); i < n; ++i) {
            const ComPtr<IEntityCNC> e = parent.get_item(i);
            const auto leaf = query<ILeafCNC>(e);
            // Only front-face works are taken, because points on the other faces do not map to 600
            // - x or 400 - y.
            if (leaf && leaf->get_side() == Side0) {
                auto add_xy = [&](const float3& p) { points.emplace_back(p.x, p.y); };
                if (const auto d = query<IDrillCNC>(e)) add_xy(d->get_total_point());
                if (const auto h = query<IHelperCNC>(e)) add_xy(h->get_total_point());
                // Path and outline groups also answer ISegmentCNC. Their own ends are skipped, so
                // their member segments are the ones counted.
                if (const auto s = query<ISegmentCNC>(e);
                    s && !supports<ISetupGroupCNC>(e) && !supports<IOutlineGroupCNC>(e)) {
                    points.push_back(s->get_total_pointStart());
                    points.push_back(s->get_total_pointEnd());
                }
                if (const auto a = query<IArcCNC>(e)) points.push_back(a->get_total_pointCenter());
                if (const auto b = query<IBezierCNC>(e)) {
                    points.push_back(b->get_total_P2());
                    points.push_back(b->get_total_P3());
                }
            }
            // The recursion runs for every entity, so group members and generated copies are
            // collected too.
            collect_points(*e, points);
        }
    }
    std::vector<float2> points() {
        std::vector<float2> result;
        collect_points(*program(), result);
        return result;
    }
};

// The undo buffer is cleared at the start of each pass, so undo_steps counts only that pass's two
// mirrors. One mirror must change the XML, and a second must restore it exactly.
TEST_F(MirroredProgram, MirroringTwiceGivesTheProgramBack) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        editor->set_focused(nullptr);
        editor->undo_buffer()->clear();
        start_history();
        const std::string before = program_xml();
        editor->mirror(vertical);
        EXPECT_NE(program_xml(), before);
        editor->mirror(vertical);
        EXPECT_EQ(program_xml(), before);
        EXPECT_EQ(undo_steps(), 2);
    }
}

TEST_F(MirroredProgram, TheMirroredProgramEvaluatesToTheMirroredPositions) {
    const std::vector<float2> original = points();
    // Requiring more than 30 points makes sure the series copies and every element kind were
    // collected.
    ASSERT_GT(original.size(), 30u);
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        editor->set_focused(nullptr);
        editor->mirror(vertical);
        const std::vector<float2> mirrored = points();
        ASSERT_EQ(mirrored.size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            // The panel is 600 by 400. A front point at (100, 50) is expected at (500, 50) after a
            // vertical mirror and at (100, 350) after a horizontal one.
            const float2 expected = vertical ? float2(600 - original[i].x, original[i].y)
                                             : float2(original[i].x, 400 - original[i].y);
            EXPECT_NEAR(mirrored[i].x, expected.x, 1e-6) << "point " << i;
            EXPECT_NEAR(mirrored[i].y, expected.y, 1e-6) << "point " << i;
        }
        // Mirroring back restores the original, so the horizontal pass compares against the same
        // points.
        editor->mirror(vertical);
    }
}

}  // namespace
