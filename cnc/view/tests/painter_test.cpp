// What the painter puts into the scene for the board and each kind of work, read from the scene
// data (no display).
#include <gmock/gmock.h>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/mouse_phase.h"
#include "cnc/view/tests/painted_scene.h"
#include "cnc/view/view_flattening.h"
#include "cnc/view/work_geometry.h"

namespace {

using scene::ObjectKind;

// Empty subclass so these tests are grouped under the Painter name.
class Painter : public PaintedScene {};

TEST_F(Painter, TheBoardIsSizedAndItsTopEdgesSnapDimensions) {
    panel.program()->get_plate()->set_dimensions(float3(600, 400, 18));
    // set_dimensions takes millimetres; the scene uses metres, so 600 × 400 × 18 becomes 0.6 × 0.4
    // × 0.018, centred at half of each: 0.3, 0.2, 0.009.
    update_plate_size(panel.program()->get_plate());
    paint();
    EXPECT_EQ(view.plate.size, (scene::Vec3{0.6, 0.4, 0.018}));
    EXPECT_EQ(view.plate.position, (scene::Vec3{0.3, 0.2, 0.009}));
    // The works' cube size follows the board's thickness.
    EXPECT_DOUBLE_EQ(view.works.cube_size, 0.018);

    const auto edges = shown(view.dum_plate_edges, panel.program()->get_plate().get());
    std::vector<float> tags;
    for (const scene::SceneObject* e : edges) tags.push_back(e->tag_value);
    // Four edges carry the plate as their entity; these are their tag values in child order.
    EXPECT_THAT(tags, ::testing::ElementsAre(1, 2, 8, 9));
    for (const scene::SceneObject* e : edges) EXPECT_TRUE(e->pickable);
    int drawn_only = 0;
    for (const auto& child : view.dum_plate_edges.children())
        drawn_only += !child->pickable && child->tag_value == tag_none && child->as<scene::Polyline>()->width == 2;
    EXPECT_EQ(drawn_only, 8);  // the lower edges and the uprights

    // Unchanged edges are not sent to the view again; a resized board's are.
    const uint64_t drawn = view.dum_plate_edges.revision();
    paint();
    EXPECT_EQ(view.dum_plate_edges.revision(), drawn);
    panel.program()->get_plate()->set_dimensions(float3(500, 400, 18));
    update_plate_size(panel.program()->get_plate());
    paint();
    EXPECT_NE(view.dum_plate_edges.revision(), drawn);
    const auto* right = view.dum_plate_edges.children().at(1)->as<scene::Polyline>();
    // After resizing to 500 mm, child 1 starts at the new right edge, x = 0.5, on the top face at
    // z = 0.018.
    EXPECT_EQ(right->nodes.front(), (scene::Vec3{0.5, 0, 0.018}));
    EXPECT_EQ(right->parent(), &view.dum_plate_edges);
}

// Each element of a small program draws into a group of its own, and each work into a group within
// it; a repaint keeps every work's group that draws as before, so the view places only the changed
// ones again.
TEST_F(Painter, ARepaintReplacesOnlyTheGroupsOfWhatChanged) {
    const auto a = drill("a", "100", "100");
    const auto b = drill("b", "200", "100");
    // The works group holds one child group per program item, in item order; the work's own group
    // is that element group's first child. Returns null when the drill is not a program item.
    const auto group_of = [&](const ComPtr<IDrillCNC>& d) -> const scene::SceneObject* {
        const int n = panel.program()->get_count();
        for (int i = 0; i < n; ++i)
            if (same_entity(panel.program()->get_item(i), d)) {
                const auto* element = view.works.children().at(static_cast<std::size_t>(i))->as<scene::Group>();
                return element->children().at(0).get();
            }
        return nullptr;
    };
    paint();
    ASSERT_EQ(view.works.children().size(), static_cast<std::size_t>(panel.program()->get_count()));
    const scene::SceneObject* a_before = group_of(a);
    const scene::SceneObject* b_before = group_of(b);

    b->set_diameter_expression("10");
    paint();
    EXPECT_EQ(group_of(a), a_before);
    // Only b's diameter changed, so only b's work group is a new object.
    EXPECT_NE(group_of(b), b_before);
    const auto hole = works_of(b);
    ASSERT_FALSE(hole.empty());
    // Diameter 10 mm gives a scale of 0.01.
    EXPECT_DOUBLE_EQ(hole[0]->scale.x, 0.01);

    b_before = group_of(b);
    panel.editor->set_focused(a);  // the focus changes how a is drawn, not b
    paint();
    EXPECT_NE(group_of(a), a_before);
    EXPECT_EQ(group_of(b), b_before);
    EXPECT_EQ(count(works_of(a), [&](auto& o) { return has_material(o, mat_focused); }), 1);

    panel.program()->remove(b);
    paint();
    // Removing b shrinks the element groups to match the program's item count.
    EXPECT_EQ(view.works.children().size(), static_cast<std::size_t>(panel.program()->get_count()));
    EXPECT_TRUE(works_of(b).empty());
}

// A repaint keeps the groups whose works read as before: whatever an edit changes, the layer must
// then hold exactly what a view painting the program for the first time holds.
TEST_F(Painter, AfterEachEditARepaintShowsWhatAFreshViewShows) {
    // The x expression reads the board width, so resizing the board later moves this hole.
    const auto hole = drill("hole", "LPX/2", "100");
    // A setup group with tool 7 and depth 5 that holds three consecutive segments.
    const auto path = add(panel.program()->new_setup_group(), "path");
    path->set_tool(tools().GetToolFromIndex(7));
    path->set_depth_expression("5");
    const auto first = line("first", 7, point2d_exp("100", "100"), point2d_exp("200", "100"), path);
    const auto middle = line("middle", 7, point2d_exp("200", "100"), point2d_exp("200", "200"), path);
    line("last", 7, point2d_exp("200", "200"), point2d_exp("300", "200"), path);
    const auto arc = cut(panel.program()->new_arc(), "arc", 7);
    arc->set_pointStartExp(point2d_exp("400", "100"));
    arc->set_pointCenterExp(point2d_exp("450", "100"));
    arc->set_angleExp("90");
    const auto curve = cut(panel.program()->new_bezier(), "curve", 7);
    curve->set_pointStartExp(point2d_exp("100", "300"));
    curve->set_P2Exp(point2d_exp("150", "350"));
    curve->set_P3Exp(point2d_exp("250", "350"));
    curve->set_pointEndExp(point2d_exp("300", "300"));

    // The edits are applied one after another and never undone, so each check also covers every
    // earlier edit.
    const struct {
        const char* edit;
        std::function<void()> apply;
    } edits[] = {
        {"diameter", [&] { hole->set_diameter_expression("10"); }},
        {"depth", [&] { hole->set_depth_expression("3"); }},
        {"face and corner", [&] { hole->set_side(Side3); hole->set_workingCorner(aRB); }},
        {"board resized", [&] {
             panel.program()->get_plate()->set_dimensions(float3(500, 300, 19));
             update_plate_size(panel.program()->get_plate());
         }},
        {"a saw on the path", [&] { first->set_tool(tools().GetToolFromIndex(6)); }},
        {"correction", [&] { arc->set_correction(corrRight); }},
        {"angle", [&] { arc->set_angleExp("120"); }},
        {"control point", [&] { curve->set_P2Exp(point2d_exp("160", "380")); }},
        {"focus", [&] { panel.editor->set_focused(arc); }},
        {"focus on the path", [&] { panel.editor->set_focused(path); }},
        {"not exported", [&] { curve->set_exportToCnc(false); }},
        {"help lines off", [&] { GetConfig()->set_paint_help_lines(false); }},
        {"axes off", [&] { GetConfig()->set_paint_axes(false); }},
        {"a segment removed from the path", [&] { path->remove(middle); }},
    };
    // A first paint, so that the first edit's repaint has groups it can keep.
    paint();
    for (const auto& e : edits) {
        e.apply();
        paint();
        // A new scene painted once is the reference for what the program should show.
        TViewerScene fresh;
        fresh.refresh_opengl_view(panel.editor);
        EXPECT_TRUE(scene::same_content(view.works, fresh.works)) << e.edit;
    }
}

// A repaint keeps the groups whose elements, calculator and surroundings are as after their last
// reading, without reading them again. What a work is drawn from beside its own stored values must
// then still show in the next frame: each change here leaves every work's own stored values alone.
TEST_F(Painter, ARepaintShowsWhatChangedAroundTheWorks) {
    while (panel.program()->get_count() > 0) panel.program()->remove(panel.program()->get_item(0));
    // Defines HOLE_X = 150 in the calculator; the hole's x reads it.
    CalculCNC().CalcToFloat("HOLE_X:=150");
    const auto hole = drill("hole", "HOLE_X", "100");
    const auto side_hole = drill("side hole", "100", "9");
    side_hole->set_side(Side1);
    const auto group = add(panel.program()->new_group(), "group");
    const auto in_group = drill("in the group", "300", "100", group);
    const auto beside = drill("beside it", "350", "150", group);
    const auto cut = line("cut", 7, point2d_exp("100", "200"), point2d_exp("300", "200"));
    const auto path = add(panel.program()->new_setup_group(), "path");
    path->set_tool(tools().GetToolFromIndex(7));
    path->set_depth_expression("5");
    const auto entry = line("entry", 7, point2d_exp("400", "300"), point2d_exp("450", "300"), path);
    line("exit", 7, point2d_exp("450", "300"), point2d_exp("450", "350"), path);
    // Gives access to the painter's memory of which groups a repaint may keep.
    const auto works_memory = [&]() -> const WorksMemory& { return *view.painter().works_memory; };

    // Each change alters what is drawn but none of a work's own stored values, so only the
    // painter's check of the surroundings can notice it.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a variable", [] { CalculCNC().CalcToFloat("HOLE_X:=250"); }},
        {"a tool of the table", [] {
             TTool tool = tools().GetToolFromIndex(7);
             tool.tool_dimension = "30";
             tools().Store(tool);
         }},
        {"the group's placement", [&] { group->set_offset_exp(point3d_exp("50", "20", "0")); }},
        {"focus within a group", [&] { panel.editor->set_focused(in_group); }},
        {"focus on its neighbour", [&] { panel.editor->set_focused(beside); }},
        {"a path's order", [&] { entry->set_index(1); }},
        {"the part mirrored", [] { part_mirrored = true; }},
        {"directions off", [] { GetConfig()->set_paint_directions(false); }},
    };
    for (const auto& c : changes) {
        // Snapshot of the drawing before the change, painted from scratch.
        TViewerScene before;
        before.refresh_opengl_view(panel.editor);
        paint();
        paint();
        // After two repaints with nothing changed, every group must be marked keepable; otherwise
        // the check below would pass by rebuilding everything.
        for (const WorksMemory::Slot& slot : works_memory().groups) ASSERT_TRUE(slot.keepable) << c.change;
        c.apply();
        paint();
        TViewerScene fresh;
        fresh.refresh_opengl_view(panel.editor);
        // Guards the test itself: a change that draws nothing new would prove nothing.
        EXPECT_FALSE(scene::same_content(before.works, fresh.works)) << c.change << " changes nothing drawn";
        EXPECT_TRUE(scene::same_content(view.works, fresh.works)) << c.change;
    }
    EXPECT_FALSE(works_of(cut).empty());

    // The repaint whose reading finds a work in error draws it still; the next one leaves it out.
    // A check clears a flag that reading the work raises: the next repaint reads it again, so
    // the tree shows the error as before.
    hole->set_diameter_expression("nonsense+");
    // This first reading finds the error but still draws the hole.
    paint();
    ASSERT_TRUE(hole->get_has_error());
    paint();
    EXPECT_TRUE(works_of(hole).empty());
    hole->clear_has_error();
    paint();
    // Clearing the flag makes the next repaint read the hole again, which raises the flag once
    // more.
    EXPECT_TRUE(hole->get_has_error());
}

TEST_F(Painter, AWorkIsDrawnOnlyWhenActiveExportedOrFocusedAndWithoutError) {
    const auto plain = drill("plain", "100", "100");
    const auto hidden = drill("hidden", "200", "100");
    hidden->set_exportToCnc(false);
    const auto inactive = drill("inactive", "300", "100");
    inactive->set_active_exp("0");
    const auto broken = drill("broken", "400", "100");
    broken->set_diameter_expression("nonsense+");
    // Reading the bad diameter raises the error flag before the first paint.
    broken->check_errors();
    const auto none = drill("no pieces", "500", "100");
    TSerie serie;
    serie.active = true;
    // A series with quantity 0 makes no pieces, so nothing is drawn for that drill.
    serie.quantityExp = "0";
    serie.lengthExp = "0";
    serie.distanceExp = "10";
    serie.angleExp = "0";
    none->set_serie(serie);
    paint();

    // The exported plain drill is one solid in the exported-drill material.
    ASSERT_EQ(count(works_of(plain), [&](auto& o) { return has_material(o, mat_drill_exported); }), 1);
    for (const auto& e : {hidden, inactive, broken, none}) EXPECT_TRUE(works_of(e).empty()) << e->get_name();

    // Focus alone brings the unexported drill back, drawn in the focused material and not
    // pickable.
    panel.editor->set_focused(hidden);
    paint();
    const auto focused = works_of(hidden);
    ASSERT_EQ(focused.size(), 1u);  // the hole only: reference lines are for exported works
    EXPECT_TRUE(has_material(*focused[0], mat_focused));
    EXPECT_FALSE(focused[0]->pickable);
}

TEST_F(Painter, ADrillingRunsIntoTheBoardFromItsFace) {
    // x counts from the right-hand corner.
    const auto side = drill("side", "0", "100");
    side->set_side(Side3);
    side->set_workingCorner(aRB);
    // Side 3 with corner aRB counts x from the right-hand corner. x = 0 therefore lands on the
    // board's right edge at 0.72, and z = 9 lands halfway up the 18 mm board, at 0.009.
    side->set_point_expression(point3d_exp("0", "100", "9"));
    paint();
    const auto objects = works_of(side);
    const auto* hole = objects.at(0)->as<scene::Cylinder>();
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->tag_value, 7);
    EXPECT_EQ(hole->position, (scene::Vec3{0.72, 0.1, 0.009}));
    // The hole points inward along −x from that face.
    EXPECT_EQ(hole->direction, (scene::Vec3{-1, 0, 0}));
    EXPECT_EQ(hole->scale, (scene::Vec3{0.008, 0.008, 0.012}));
    // One green reference line from the hole's end to y = 0.
    ASSERT_EQ(objects.size(), 2u);
    const auto* reference = objects[1]->as<scene::Polyline>();
    EXPECT_EQ(reference->color, view_colours::green);
    // The reference line ends at the hole's bottom: 0.72 − 0.012 depth = 0.708.
    EXPECT_EQ(reference->nodes.back(), (scene::Vec3{0.708, 0, 0.009}));

    GetConfig()->set_paint_axes(false);
    paint();
    // With axes off the reference line goes, leaving only the hole.
    EXPECT_EQ(works_of(side).size(), 1u);
}

TEST_F(Painter, ALineIsDrawnOnTheTopFaceOnly) {
    // Tool 7 mills with round ends; tool 6 saws.
    const auto milled = line("milled", 7, point2d_exp("100", "100"), point2d_exp("300", "100"));
    const auto sawn = line("sawn", 6, point2d_exp("100", "200"), point2d_exp("300", "200"));
    sawn->set_correction(corrRight);  // no centre wall
    const auto beside = line("beside", 7, point2d_exp("100", "300"), point2d_exp("300", "300"));
    // A line on side 1 is not drawn, while an arc on the same side is.
    beside->set_side(Side1);
    const auto arc = cut(panel.program()->new_arc(), "arc on a side", 7);
    arc->set_pointStartExp(point2d_exp("400", "100"));
    arc->set_pointCenterExp(point2d_exp("450", "100"));
    arc->set_angleExp("90");
    arc->set_side(Side1);
    paint();

    const auto orange = [](const scene::SceneObject& o) { return has_colour(o, view_colours::orange); };
    const auto cones = [](const scene::SceneObject& o) { return is_kind(o, ObjectKind::cone); };
    // A mill: a tool circle at the start and a half-circle cap at the end.
    EXPECT_EQ(count(works_of(milled), orange), 2);
    EXPECT_EQ(count(works_of(milled), cones), 1);
    // A saw: a closed kerf and no round ends.
    EXPECT_EQ(count(works_of(sawn), orange), 0);
    // The kerf outline is four black lines.
    EXPECT_EQ(count(works_of(sawn), [](auto& o) { return has_colour(o, view_colours::black); }), 4);
    EXPECT_TRUE(works_of(beside).empty());
    EXPECT_FALSE(works_of(arc).empty());
}

TEST_F(Painter, OnlyThePathsEndsShowWhereTheToolEntersAndLeaves) {
    const auto path = add(panel.program()->new_setup_group(), "path");
    path->set_tool(tools().GetToolFromIndex(7));
    path->set_depth_expression("5");
    const auto first = line("first", 7, point2d_exp("100", "100"), point2d_exp("200", "100"), path);
    const auto middle = line("middle", 7, point2d_exp("200", "100"), point2d_exp("200", "200"), path);
    const auto last = line("last", 7, point2d_exp("200", "200"), point2d_exp("300", "200"), path);
    // A nested setup group after the last segment is part of the path.
    add(panel.program()->new_setup_group(), "nested", path);
    paint();

    const auto orange = [](const scene::SceneObject& o) { return has_colour(o, view_colours::orange); };
    const auto cones = [](const scene::SceneObject& o) { return is_kind(o, ObjectKind::cone); };
    // Only the first segment shows the entry cone and the tool circle; the middle shows neither.
    EXPECT_EQ(count(works_of(first), cones), 1);
    EXPECT_EQ(count(works_of(first), orange), 1);   // the tool circle
    EXPECT_EQ(count(works_of(middle), orange), 0);
    EXPECT_EQ(count(works_of(middle), cones), 0);
    EXPECT_EQ(count(works_of(last), orange), 1);    // the end cap: a nested path follows it
}

TEST_F(Painter, WithoutHelpLinesSnapSpheresAreHiddenButStillSnap) {
    const auto l = line("line", 7, point2d_exp("100", "100"), point2d_exp("300", "100"));
    // Help lines off hides the snap rods, while the snap spheres stay as transparent, pickable
    // objects.
    GetConfig()->set_paint_help_lines(false);
    paint();
    const auto spheres = [](const scene::SceneObject& o) { return is_kind(o, ObjectKind::sphere); };
    const auto rods = [](const scene::SceneObject& o) { return is_kind(o, ObjectKind::cylinder); };
    ASSERT_EQ(count(works_of(l), spheres), 2);
    for (const scene::SceneObject* o : works_of(l))
        if (spheres(*o)) {
            EXPECT_TRUE(has_material(*o, mat_transparent));
            EXPECT_TRUE(o->pickable && o->visible);
        }
    EXPECT_EQ(count(works_of(l), rods), 0);

    GetConfig()->set_paint_help_lines(true);
    paint();
    // Turning help lines back on restores both rods.
    EXPECT_EQ(count(works_of(l), rods), 2);
}

TEST_F(Painter, AnOutlineEndsAtItsFirstBrokenSegment) {
    // The example panel's first item must be an outline group; its first four segments are used.
    const ComPtr<IEntityCNC> outline = panel.program()->get_item(0);
    ASSERT_TRUE(supports<IOutlineGroupCNC>(outline));
    // An error counts on the exported path only.
    outline->set_exportToCnc(true);
    // Every segment is exported, because an error counts only on the exported path.
    for (int i = 0; i < 4; ++i) outline->get_item(i)->set_exportToCnc(true);
    const ComPtr<IEntityCNC> second = outline->get_item(1);
    paint();
    EXPECT_FALSE(works_of(outline->get_item(0)).empty());
    EXPECT_FALSE(works_of(outline->get_item(3)).empty());

    // An error on the second segment hides it and every segment after it, while the first stays
    // drawn.
    second->set_has_error(true);
    paint();
    EXPECT_FALSE(works_of(outline->get_item(0)).empty());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(works_of(outline->get_item(i)).empty()) << i;
}

// The outermost group decides whether a segment belongs to an outline, however deep it lies: the
// contour shows segments that are not exported only within an outline at the top.
TEST_F(Painter, TheContourShowsSegmentsBelowAnOutlineAtTheTopOnly) {
    // The contour is on, and every test line is unexported, so only outline membership can make it
    // show.
    GetConfig()->set_paint_contour(true);
    const auto hidden_line = [&](const char* name, const ComPtr<IEntityCNC>& parent) {
        const ComPtr<ILineCNC> l = line(name, 7, {"10", "10"}, {"90", "10"}, parent);
        l->set_exportToCnc(false);
        return ComPtr<IEntityCNC>(l);
    };
    const ComPtr<IEntityCNC> outline_top = add(panel.program()->new_outline_group(), "outline at the top");
    const ComPtr<IEntityCNC> group_inside = add(panel.program()->new_group(), "group inside", outline_top);
    const ComPtr<IEntityCNC> group_top = add(panel.program()->new_group(), "group at the top");
    const ComPtr<IEntityCNC> outline_inside = add(panel.program()->new_outline_group(), "outline inside", group_top);
    const ComPtr<IEntityCNC> direct = hidden_line("direct", outline_top);
    const ComPtr<IEntityCNC> deeper = hidden_line("deeper", group_inside);
    const ComPtr<IEntityCNC> under_group = hidden_line("under a group", outline_inside);
    paint();
    EXPECT_FALSE(works_of(direct).empty());
    EXPECT_FALSE(works_of(deeper).empty());
    EXPECT_TRUE(works_of(under_group).empty());
    // What shows must agree with the entity's own is_in_outline for each of the three lines.
    for (const auto& e : {direct, deeper, under_group}) EXPECT_EQ(!works_of(e).empty(), e->is_in_outline()) << e->get_name();
}

TEST_F(Painter, AnArcOfManyTurnsStaysWithinWhatTheViewCanShow) {
    const auto arc = cut(panel.program()->new_arc(), "spiral", 7);
    arc->set_pointStartExp(point2d_exp("300", "300"));
    arc->set_pointCenterExp(point2d_exp("350", "300"));
    // 36,000,000 degrees is 100,000 turns; the node count must stay above 1000 and within five
    // times max_view_arc_segments.
    arc->set_angleExp("36000000");
    paint();
    std::size_t nodes = 0;
    for (const scene::SceneObject* o : works_of(arc))
        if (const auto* l = o->as<scene::Polyline>()) nodes = std::max(nodes, l->nodes.size());
    EXPECT_GT(nodes, 1000u);
    EXPECT_LE(nodes, 5u * max_view_arc_segments);
}

TEST_F(Painter, DimensionsShowTheirLengthAndTheCurrentOneIsBlue) {
    panel.program()->clear_dimensions();
    const ComPtr<IDimensionCNC> d = panel.program()->get_dimensions()->new_dimension();
    d->set_horizontal(true);
    d->get_start()->tie_to_value(float3(100, 50, 0));
    // Ends at x 100 and 250.5 give a length of 150.5 and a text placed at the midpoint, 175.25 mm,
    // that is 0.17525.
    d->get_koniec()->tie_to_value(float3(250.5, 50, 0));
    // The dimension is still painted while its visible flag is false.
    d->set_visible(false);
    paint();

    const auto objects = shown(view.dum_dim, d.get());
    ASSERT_EQ(objects.size(), 4u);  // text, line, two ticks; the extension lines carry no tag
    const auto* text = objects[0]->as<scene::FlatText>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "150.5");
    EXPECT_DOUBLE_EQ(text->position.x, 0.17525);
    EXPECT_EQ(text->color, view_colours::black);
    // Six children: the four tagged objects and the two untagged extension lines.
    EXPECT_EQ(view.dum_dim.children().size(), 6u);

    dimension_state()->set_dim_current(d);
    // While dragging the current dimension, every child is unpickable and its lines are blue;
    // mouse_phase is global, so it is put back to released at once.
    mouse_phase = mouse_dragging;
    paint();
    mouse_phase = mouse_released;
    for (const auto& child : view.dum_dim.children()) {
        EXPECT_FALSE(child->pickable);
        if (const auto* l = child->as<scene::Polyline>()) {
            EXPECT_EQ(l->color, view_colours::blue);
        }
    }

    GetConfig()->set_paint_dimensions(false);
    paint();
    // With dimensions off, the dimension group is emptied.
    EXPECT_TRUE(view.dum_dim.children().empty());
}

TEST_F(Painter, TheSnapLineStandsAtTheSnapTargetUnderThePointer) {
    const auto d = drill("target", "100", "200");
    GetConfig()->set_dimensioning_mode_X(true);
    paint();
    // Dimensioning in X shows no snap line until something lies under the pointer.
    EXPECT_FALSE(view.snap_dimension_line.visible);

    const ComPtr<IDimensionStan> state = dimension_state();
    // Sets the drill as the pick-over target and refreshes only the dimensions; the line then
    // stands at the drill's x, 100 mm, that is 0.1.
    state->set_pick_over({d, static_cast<float>(dc_drill), true});
    view.refresh_opengl_view_dimensions(panel.editor);
    EXPECT_TRUE(view.snap_dimension_line.visible);
    EXPECT_DOUBLE_EQ(view.snap_dimension_line.position.x, 0.1);
    EXPECT_EQ(view.snap_dimension_line.nodes.back(), (scene::Vec3{0, 0.56, 0.018}));
    EXPECT_EQ(view.snap_dimension_line.color, view_colours::brown);

    // A repaint of the works forgets what lay under the pointer.
    view.refresh_opengl_view(panel.editor);
    // The works repaint clears the pick-over, so the following dimensions pass hides the line.
    view.refresh_opengl_view_dimensions(panel.editor);
    EXPECT_FALSE(view.snap_dimension_line.visible);
}

TEST_F(Painter, EdgeBandsAreMarkedOnTheVeneeredEdges) {
    paint();
    std::vector<const scene::Polyline*> marks;
    for (const auto& child : view.dum_plate_edges.children())
        if (const auto* l = child->as<scene::Polyline>(); l && l->color == view_colours::grey) marks.push_back(l);
    // The stand-in service veneers the left and right edges, 20 mm outside the board.
    ASSERT_EQ(marks.size(), 2u);
    // The marks sit 20 mm outside a board running from 0 to 0.72: at −0.02 and 0.74.
    std::vector<double> at{marks[0]->nodes.front().x, marks[1]->nodes.front().x};
    std::sort(at.begin(), at.end());
    EXPECT_DOUBLE_EQ(at[0], -0.02);
    EXPECT_DOUBLE_EQ(at[1], 0.74);
    EXPECT_GT(marks[0]->nodes.size(), 2u);  // a zig-zag along the edge

    GetConfig()->set_paint_veneers(false);
    paint();
    // Without veneers only the twelve edges remain: four tagged top edges and eight drawn-only
    // ones.
    EXPECT_EQ(view.dum_plate_edges.children().size(), 12u);
}

TEST_F(Painter, TheGizmoTurnsToEachView) {
    TGLPainter p = view.painter();
    // The view from above places, turns and aims the arrows camera at fixed values with no target.
    p.change_view(panel.program(), vUp, &view.camera);
    EXPECT_EQ(view.camera_arrows.position, (scene::Vec3{0.15, 20, 0.15}));
    EXPECT_EQ(view.camera_arrows.up, (scene::Vec3{-1e-8, 0, -1}));
    EXPECT_EQ(view.TextArrowX.direction, (scene::Vec3{0, 1, 0}));
    EXPECT_EQ(view.camera_arrows.target, nullptr);

    const scene::Vec3 direction = view.camera_arrows.direction;
    view.camTemp_per_arrow.position = {1, 2, 3};
    // In perspective the arrows camera takes camTemp_per_arrow's position and keeps its direction,
    // and it targets DummyAxess.
    p.change_view(panel.program(), vPerspective, &view.camera);
    EXPECT_EQ(view.camera_arrows.position, (scene::Vec3{1, 2, 3}));
    EXPECT_EQ(view.camera_arrows.direction, direction);
    EXPECT_EQ(view.camera_arrows.target, &view.DummyAxess);
}

}  // namespace
