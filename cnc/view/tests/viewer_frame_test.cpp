// The viewer frame driven with mouse and keys (QTest, offscreen) on the example's left side.
#include <QLabel>
#include <QMenu>

#include <gmock/gmock.h>

#include "cnc/view/dimension_stan.h"
#include "cnc/view/status_line.h"
#include "cnc/view/tests/viewer_on_panel.h"

namespace {

// Fixture adding a drilling inside a group inside a group at (200;300), then showing the viewer.
// Clicks on it can then reach each nesting level.
class Viewer : public ViewerOnPanel {
protected:
    Viewer() {
        // A group in a group holding a drilling, well away from the example's works.
        outer = add(panel.program()->new_group(), "outer", panel.program());
        inner = add(panel.program()->new_group(), "inner", outer);
        hole = add(panel.program()->new_drill(), "hole", inner);
        hole->set_point_expression(point3d_exp("200", "300", "LPZ"));
        hole->set_tool(tools().GetToolFromIndex(3));
        hole->set_depth_expression("12");
        hole->set_diameter_expression("10");
        show();
    }

    ComPtr<IGroupCNC> outer, inner;
    ComPtr<IDrillCNC> hole;
};

// A plain click picks the outermost group; each Ctrl-click on the same spot goes one level deeper,
// from outer to inner to hole.
TEST_F(Viewer, AClickFocusesTheOutermostGroupAndCtrlClicksGoDeeper) {
    const QPoint on_hole = at(200, 300);
    click(on_hole);
    EXPECT_TRUE(same_entity(focused(), outer));
    click(on_hole);  // inside the focused group: the group stays
    EXPECT_TRUE(same_entity(focused(), outer));
    click(on_hole, Qt::ControlModifier);
    EXPECT_TRUE(same_entity(focused(), inner));
    click(on_hole, Qt::ControlModifier);
    EXPECT_TRUE(same_entity(focused(), hole));

    click(at(0, 200));  // the board's edge: the focus stays
    EXPECT_TRUE(same_entity(focused(), hole));
    // A press that becomes a drag focuses nothing.
    move_to(on_hole);
    QTest::mousePress(viewer(), Qt::LeftButton, {}, on_hole);
    move_to(on_hole + QPoint(0, 20), Qt::LeftButton);
    QTest::mouseRelease(viewer(), Qt::LeftButton, {}, on_hole + QPoint(0, 20));
    EXPECT_TRUE(same_entity(focused(), hole));

    click(at(600, 300));  // nothing there
    // A click where nothing lies clears the focus.
    EXPECT_FALSE(focused());
}

TEST_F(Viewer, ADoubleClickOnAWorkOpensTheDialogOfWhatItsFirstClickFocused) {
    // A click, then a double-click press and a release: the sequence a real double click sends.
    const auto double_click = [&](QPoint p) {
        click(p);
        QTest::mouseDClick(viewer(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(viewer(), Qt::LeftButton, {}, p);
    };
    double_click(at(200, 300));
    // The first click focused the outermost group, so the group's dialog opens.
    EXPECT_THAT(panel.dialogs->shown, ::testing::ElementsAre(EntityDialogKind::group));
    EXPECT_TRUE(same_entity(focused(), outer));

    panel.editor->set_focused(hole);
    double_click(at(200, 300));  // inside the focused element: it stays
    EXPECT_THAT(panel.dialogs->shown, ::testing::ElementsAre(EntityDialogKind::group, EntityDialogKind::drill));

    double_click(at(600, 300));  // no work there
    // No work under the pointer: no dialog is added.
    EXPECT_EQ(panel.dialogs->shown.size(), 2u);
}

TEST_F(Viewer, AMoveAfterADialogTookTheReleaseIsNoDrag) {
    GetConfig()->set_paint_dimensions(false);  // a press on a snap target would hold the camera still
    // Pointer moves after the dialog must leave both scale and position as they were.
    const scene::Camera before = frame.view_scene().camera;
    click(at(200, 300));
    QTest::mouseDClick(viewer(), Qt::LeftButton, {}, at(200, 300));
    ASSERT_EQ(panel.dialogs->shown.size(), 1u);
    for (const QPoint p : {at(300, 100), at(500, 50)}) move_to(p);
    EXPECT_EQ(frame.view_scene().camera.scene_scale, before.scene_scale);
    EXPECT_EQ(frame.view_scene().camera.position, before.position);
    // The viewer counts the button as released, since the dialog took the real release.
    EXPECT_EQ(mouse_phase, mouse_released);
    QTest::mouseRelease(viewer(), Qt::LeftButton, {}, at(500, 50));  // the test tool's own button state
}

// The tool chooser of the dialog closed by a double click: its button is still down as the
// pointer comes back over the view.
TEST_F(Viewer, AButtonStillHeldAfterADoubleClicksDialogDoesNotMoveTheCamera) {
    GetConfig()->set_paint_dimensions(false);
    const scene::Camera before = frame.view_scene().camera;
    click(at(200, 300));
    QTest::mouseDClick(viewer(), Qt::LeftButton, {}, at(200, 300));
    ASSERT_EQ(panel.dialogs->shown.size(), 1u);
    // The moves carry a held left button that this view never saw pressed, so they must not pan.
    for (const QPoint p : {at(300, 100), at(500, 50)}) move_to(p, Qt::LeftButton);
    EXPECT_EQ(frame.view_scene().camera.position, before.position);
    EXPECT_EQ(frame.view_scene().camera.scene_scale, before.scene_scale);
    QTest::mouseRelease(viewer(), Qt::LeftButton, {}, at(500, 50));
    // A press of its own drags again.
    drag(at(300, 300), at(350, 300));
    EXPECT_NE(frame.view_scene().camera.position, before.position);
}

TEST_F(Viewer, TheGizmoTurnsWithThePerspectiveViewWhicheverViewCameBefore) {
    scene::Camera& gizmo = frame.view_scene().camera_arrows;
    const scene::Camera& main = frame.view_scene().camera;
    for (const TViewFrom before : {vUp, vDown, vLeft, vFront}) {
        // Each earlier view is set first, so the switch to perspective starts from a different
        // camera each time. The gizmo must still share the main camera's forward and up.
        GetConfig()->set_view_from(before);
        GetConfig()->set_view_from(vPerspective);
        EXPECT_GT(scene::dot(gizmo.forward(), main.forward()), 0.99) << before;
        EXPECT_GT(scene::dot(gizmo.true_up(), main.true_up()), 0.99) << before;
    }
    // Turned by a drag, its letters still face its camera.
    drag(at(300, 300), at(360, 260));
    EXPECT_GT(scene::dot(gizmo.true_up(), main.true_up()), 0.99);
    // grab renders a frame, which updates the label directions before they are read.
    viewer()->grab();
    for (const scene::FlatText* label : {&frame.view_scene().TextArrowX, &frame.view_scene().TextArrowY,
                                         &frame.view_scene().TextArrowZ})
        EXPECT_GT(scene::dot(scene::normalized(label->direction, {}), gizmo.forward() * -1), 0.999);
}

bool is_background(const QColor& c) {
    // The viewer's background; a summed channel difference of up to 30 still counts as background.
    const QColor background = QColor::fromRgb(0xD9, 0xEA, 0xFB);
    return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
               std::abs(c.blue() - background.blue()) <= 30;
}
// Green dominates both other channels by more than 50.
bool is_green(const QColor& c) { return c.green() > c.red() + 50 && c.green() > c.blue() + 50; }

// However far off the board a drilling lies, the perspective view shows the board and the hole in
// it, and the front view the reference line running from the board toward the drilling.
TEST_F(Viewer, AWorkFarOutsideTheBoardLeavesTheBoardInViewAndIsDrawnAsAnyOther) {
    const ComPtr<IDrillCNC> other = add(panel.program()->new_drill(), "other", panel.program());
    other->set_point_expression(point3d_exp("300", "300", "LPZ"));
    other->set_tool(tools().GetToolFromIndex(3));
    other->set_depth_expression("12");
    other->set_diameter_expression("30");
    panel.program()->check_all_errors();
    const struct {
        const char* y;
        bool upward;
    } cases[] = {{"99999999999999", true}, {"-99999999999999", false}, {"10^300", true}, {"0-10^300", false}};
    for (const auto& [far_y, upward] : cases) {
        hole->set_point_expression(point3d_exp("200", far_y, "LPZ"));
        GetConfig()->set_view_from(vPerspective);
        frame.config_changed();
        QImage picture = viewer()->grab().toImage();
        const auto pixel = [&](double x, double y) {
            const scene::ScreenPoint s = seen(x, y);
            return picture.pixelColor(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        // The board's centre is not background, so the board stays in view.
        EXPECT_FALSE(is_background(pixel(plate_size.x / 2, plate_size.y / 2))) << far_y;
        // (340;340) lies outside the other hole's 15 mm radius, so a differing pixel at (300;300)
        // shows the hole was drawn.
        EXPECT_NE(pixel(300, 300), pixel(340, 340)) << far_y << ": the other hole in the board";

        GetConfig()->set_view_from(vFront);
        picture = viewer()->grab().toImage();
        const scene::ScreenPoint top = seen(200, plate_size.y);
        const int x = static_cast<int>(top.x);
        int green = 0;
        // Three columns around x = 200 are scanned beyond the board. Going up, the scan runs from
        // the image top to 3 px short of the board's top edge; going down, from 3 px past its
        // bottom edge to the image bottom.
        for (int y = upward ? 0 : static_cast<int>(seen(200, 0).y) + 3;
             y < (upward ? static_cast<int>(top.y) - 3 : picture.height()); ++y)
            for (int dx = -1; dx <= 1; ++dx) green += is_green(picture.pixelColor(x + dx, y));
        EXPECT_GT(green, 20) << far_y << ": the reference line beyond the board";
    }
}

// Where a later work's dashed reference line lies on an earlier work's wall, the wall shows over
// it as the works layer drawn as one shows it: the look of the dashes came first in the layer.
TEST_F(Viewer, AWallShowsOverTheDashesOfALaterWorkLyingOnIt) {
    const ComPtr<IProgramCNC> program = panel.program();
    while (program->get_count() > 0) program->remove(program->get_item(0));
    const auto drill = [&](const char* name, const char* x, const char* y) {
        const ComPtr<IDrillCNC> d = add(program->new_drill(), name, program);
        d->set_point_expression(point3d_exp(x, y, "LPZ"));
        d->set_tool(tools().GetToolFromIndex(2));
        d->set_depth_expression("12");
        d->set_diameter_expression("8");
    };
    drill("first", "50", "50");  // its dashes come first in the layer
    const ComPtr<ILineCNC> groove = add(program->new_line(), "groove", program);
    groove->set_tool(tools().GetToolFromIndex(7));
    groove->set_depth_expression("5");
    groove->set_pointStartExp(point2d_exp("200", "100"));
    groove->set_pointEndExp(point2d_exp("200", "300"));
    groove->set_correction(corrCentral);  // a wall along its middle
    drill("later", "200", "400");  // its green line runs up x = 200, over the groove's centre wall
    program->check_all_errors();
    frame.config_changed();
    const QImage picture = viewer()->grab().toImage();
    const int x = at(200, 0).x();
    int green = 0;
    // Screen y grows as board y falls, so at(200,280) is the upper end of the scan. The scan
    // covers the groove from y 120 to 280, where no green may show.
    for (int y = at(200, 280).y(); y <= at(200, 120).y(); ++y)
        for (int dx = -1; dx <= 1; ++dx) green += is_green(picture.pixelColor(x + dx, y));
    EXPECT_EQ(green, 0);
    int below = 0;  // where only the dashes lie
    // Between the groove's end at 300 and the later drill at 400 only the dashes lie, and they do
    // show.
    for (int y = at(200, 380).y(); y <= at(200, 320).y(); ++y) below += is_green(picture.pixelColor(x, y));
    EXPECT_GT(below, 0);
}

// The label is laid on its bottom line half a millimetre below a horizontal line (beside a
// vertical one, reading upward), and its size is the user's font size: a tenth of a millimetre
// per font pixel.
TEST_F(Viewer, ADimensionLabelLiesOnItsLineInTheUsersFontSize) {
    const struct Case {
        bool horizontal;
        float3 start, end;
    } cases[] = {{true, {100, -30, 0}, {250, -30, 0}}, {false, {-30, 100, 0}, {-30, 300, 0}}};
    for (const Case& c : cases) {
        panel.program()->clear_dimensions();
        const ComPtr<IDimensionCNC> d = panel.program()->get_dimensions()->new_dimension();
        d->set_horizontal(c.horizontal);
        d->get_start()->tie_to_value(c.start);
        d->get_koniec()->tie_to_value(c.end);
        double heights[2] = {};
        for (const int points : {50, 100}) {
            GetConfig()->set_dimensioning_font_size(points);
            const scene::FlatText* label = nullptr;
            // The label is the first flat text among the dimension node's children.
            for (const auto& child : frame.view_scene().dum_dim.children())
                if (!label) label = child->as<scene::FlatText>();
            ASSERT_TRUE(label);
            scene::Box box;
            // The label's extent in world coordinates comes from its glyph quads' corners.
            for (const scene::GlyphQuad& q : label->font->layout(label->text, label->h_align, label->v_align))
                for (const scene::Vec3& corner : {scene::Vec3{q.x0, q.y0, 0}, scene::Vec3{q.x1, q.y1, 0}})
                    box.add(label->world_matrix().transform_point(corner));
            // At 50 points: 50 x 96 / 72 = 66.7 px, so 0.00667 m.
            const double em = points * 96.0 / 72 * 0.0001;  // the font's pixel size, metres
            // Index 0 holds the 50-point height and index 1 the 100-point one.
            double& height = heights[points / 100];
            if (c.horizontal) {
                // The centre is (100+250)/2 mm = 0.175 m. The bottom lies 0.5 mm below -30 mm, at
                // -0.0305 m.
                EXPECT_NEAR(box.centre().x, 0.175, 0.0005) << points;
                EXPECT_NEAR(box.min.y, -0.0305, 0.05 * em) << points;
                height = box.max.y - box.min.y;
            } else {
                // The centre is (100+300)/2 mm = 0.2 m; the label's reading bottom is at x =
                // -0.0305 m.
                EXPECT_NEAR(box.centre().y, 0.2, 0.0005) << points;
                EXPECT_NEAR(box.max.x, -0.0305, 0.05 * em) << points;
                height = box.max.x - box.min.x;
            }
            // A line of the font: its pixel size and a little more.
            EXPECT_GT(height, em) << points;
            EXPECT_LT(height, 1.4 * em) << points;
        }
        // Doubling the font size doubles the label's height.
        EXPECT_NEAR(heights[1] / heights[0], 2, 0.1);
    }
}

TEST_F(Viewer, DeleteRemovesWhatTheTreeAndMenuWouldInOneUndoStep) {
    panel.editor->set_focused(hole);
    QTest::keyClick(viewer(), Qt::Key_Delete);
    // The focused drilling is removed from its group in one undo step.
    EXPECT_EQ(inner->get_count(), 0);
    EXPECT_EQ(undo_steps(), 1);

    // Generated, inherited and outline elements stay.
    const ComPtr<IEntityCNC> series_copy = panel.element("Front pins")->get_item(0);
    ASSERT_TRUE(series_copy->get_resultant());
    const ComPtr<IEntityCNC> inherited = panel.element("Plinth left");
    inherited->set_is_inherited(true);
    // The second child of the example's first element.
    const ComPtr<IEntityCNC> outline_member = panel.program()->get_item(0)->get_item(1);
    for (const ComPtr<IEntityCNC>& kept : {series_copy, inherited, outline_member}) {
        panel.editor->set_focused(kept);
        QTest::keyClick(viewer(), Qt::Key_Delete);
        EXPECT_TRUE(kept->get_parent()) << kept->get_name();
    }
    // None of the kept elements added an undo step.
    EXPECT_EQ(undo_steps(), 1);
}

TEST_F(Viewer, DeleteAlsoRemovesTheCurrentDimension) {
    const ComPtr<IDimensionsCNC> dimensions = panel.program()->get_dimensions();
    const int count = dimensions->get_count();
    ASSERT_GT(count, 0);
    // With a dimension made current, Delete removes that dimension and not a work.
    dimension_state()->set_dim_current(dimensions->get_item(0));
    QTest::keyClick(viewer(), Qt::Key_Delete);
    EXPECT_EQ(dimensions->get_count(), count - 1);
    EXPECT_FALSE(dimension_state()->dim_current());
}

TEST_F(Viewer, ARepaintLeavesNoPickOfADeletedWork) {
    move_to(at(200, 300));
    // Hovering over the drilling picks it.
    EXPECT_TRUE(same_entity(frame.picked(), hole));
    panel.editor->set_focused(hole);
    panel.editor->delete_focused();
    // Deleting it drops the pick, so a click on the same spot then focuses nothing.
    EXPECT_FALSE(frame.picked());
    QTest::mouseClick(viewer(), Qt::LeftButton, {}, at(200, 300));
    EXPECT_FALSE(focused());
}

TEST_F(Viewer, TheRightButtonOpensTheMenuUnlessItDragged) {
    QMenu menu;
    menu.addAction("Delete");
    frame.set_context_menu(&menu);
    const QPoint p = at(600, 300);
    move_to(p);
    // A right click without movement opens the set menu.
    QTest::mouseClick(viewer(), Qt::RightButton, {}, p);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    const double scale = frame.view_scene().camera.scene_scale;
    QTest::mousePress(viewer(), Qt::RightButton, {}, p);
    move_to(p - QPoint(0, 40), Qt::RightButton);
    QTest::mouseRelease(viewer(), Qt::RightButton, {}, p - QPoint(0, 40));
    EXPECT_FALSE(menu.isVisible());
    // A right drag of 40 px upward adds 0.2 to the scale. The change reaches the program's stored
    // camera too.
    EXPECT_DOUBLE_EQ(frame.view_scene().camera.scene_scale, scale + 0.2);
    EXPECT_DOUBLE_EQ(panel.program()->get_camera()->get_scene_scale(), scale + 0.2);

    // A drag with Ctrl and the left button zooms as well; one that would go below 0.05 stops there.
    QTest::mousePress(viewer(), Qt::LeftButton, Qt::ControlModifier, p);
    move_to(p + QPoint(0, 400), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(viewer(), Qt::LeftButton, Qt::ControlModifier, p + QPoint(0, 400));
    // 400 px downward would take the scale below 0.05, so it stops at 0.05.
    EXPECT_DOUBLE_EQ(frame.view_scene().camera.scene_scale, 0.05);
}

TEST_F(Viewer, DraggingTheLeftButtonKeepsTheGrabbedPointUnderThePointer) {
    const scene::ScreenPoint before = seen(100, 100);
    const QPoint from = at(100, 100);
    QTest::mousePress(viewer(), Qt::LeftButton, {}, from);
    move_to(from + QPoint(50, 30), Qt::LeftButton);
    QTest::mouseRelease(viewer(), Qt::LeftButton, {}, from + QPoint(50, 30));
    // After the drag the grabbed board point has moved exactly with the pointer, 50 px across and
    // 30 px down.
    EXPECT_NEAR(seen(100, 100).x, before.x + 50, 1e-6);
    EXPECT_NEAR(seen(100, 100).y, before.y + 30, 1e-6);
}

TEST_F(Viewer, TheWheelZoomsWithinItsLimits) {
    scene::Camera& camera = frame.view_scene().camera;
    struct Case {
        double scale;
        int delta;
        double expected;
    };
    // One wheel notch of 120 multiplies the scale by 1.05 in and 0.95 out. From 100 a step in is
    // refused. From 0.0525 a step out lands at 0.049875, below the 0.05 of the drag zoom, and is
    // kept; from there a further step out is refused.
    const Case cases[] = {{1, 120, 1.05}, {1, -120, 0.95}, {100, 120, 100}, {0.0525, -120, 0.049875}, {0.049875, -120, 0.049875}};
    for (const Case& c : cases) {
        camera.scene_scale = c.scale;
        frame.gl_viewer_mouse_wheel(c.delta);
        EXPECT_DOUBLE_EQ(camera.scene_scale, c.expected) << c.scale << " " << c.delta;
    }
    EXPECT_DOUBLE_EQ(panel.program()->get_camera()->get_scene_scale(), 0.049875);

    GetConfig()->set_view_from(vPerspective);
    const double start = camera.distance_to_target();
    frame.gl_viewer_mouse_wheel(-120);
    // In perspective, a notch out multiplies the distance to the target by 1.1^(120/220); a zero
    // delta changes nothing.
    EXPECT_NEAR(camera.distance_to_target(), start * std::pow(1.1, 120.0 / 220), 1e-9);
    frame.gl_viewer_mouse_wheel(0);
    EXPECT_NEAR(camera.distance_to_target(), start * std::pow(1.1, 120.0 / 220), 1e-9);
    // The factor 1001 / current distance sets the distance to exactly 1001.
    camera.adjust_distance_to_target(1001 / camera.distance_to_target());
    frame.gl_viewer_mouse_wheel(-120);
    // From 1001 a further step out is refused.
    EXPECT_NEAR(camera.distance_to_target(), 1001, 1e-6);
    EXPECT_EQ(panel.program()->get_camera()->get_view_from(), vPerspective);
}

TEST_F(Viewer, TheStatusLineShowsThePointerOnTheViewsFace) {
    move_to(at(100, 200));
    // The pointer is shown in board millimetres; z 18 is the board's top face.
    EXPECT_EQ(frame.status_label()->text(), "x=100 y=200 z=18");
    EXPECT_NEAR(frame.Mouse_World_Pos.x, 100, 1);

    const float3 pointer(12.4, 34.6, 5.5), plate(720, 560, 18);
    // Values are rounded: 34.6 to 35, 5.5 to 6, 12.4 to 12. The axis the view looks along shows
    // the face it sees: 0, or the board's size along that axis (720 for right, 560 for up). The
    // perspective view shows no text.
    EXPECT_EQ(viewer_status_text(vLeft, pointer, plate), " x=0 y=35 z=6");
    EXPECT_EQ(viewer_status_text(vDown, pointer, plate), " x=12 y=0 z=6");
    EXPECT_EQ(viewer_status_text(vRigth, pointer, plate), " x=720 y=35 z=6");
    EXPECT_EQ(viewer_status_text(vUp, pointer, plate), " x=12 y=560 z=6");
    EXPECT_EQ(viewer_status_text(vBack, pointer, plate), " x=12 y=35 z=0");
    EXPECT_EQ(viewer_status_text(vPerspective, pointer, plate), "");
}

}  // namespace
