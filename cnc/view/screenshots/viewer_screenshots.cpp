// The viewer frame on the example cabinet's left side, once in every view and once with
// dimensions, drawn through the headless context.
#include <QApplication>

#include <cmath>

#include "base/ui/testing/screenshot.h"
#include "cnc/view/dimension_commands.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_frame.h"
#include "cnc/view/work_geometry.h"

namespace {

// A frame on the panel, its cameras placed, showing the view; grab() deletes it.
TViewerFrame* viewer_on(ExamplePanel& panel, TViewFrom view) {
    GetConfig()->set_view_from(vFront);
    auto* frame = new TViewerFrame;
    frame->set_editor(panel.editor);
    setup_cameras(frame->view_scene(), *panel.program());
    setup_axes_camera(frame->view_scene(), *panel.program());
    GetConfig()->set_view_from(view);
    frame->config_changed();
    return frame;
}

QImage viewer_in(TViewFrom view) {
    ExamplePanel panel;
    TViewerFrame* frame = viewer_on(panel, view);
    // A work focused, so that the focused look shows as well, and the pointer over the board.
    panel.editor->set_focused(panel.element("Plinth left"));
    frame->resize(900, 640);
    frame->show();
    frame->gl_viewer_mouse_move(Qt::NoButton, Qt::NoModifier, QPoint(450, 300));
    return mp::shot::grab(frame, 900, 640);
}

class Gestures {
public:
    explicit Gestures(TViewerFrame& frame) : _frame(frame) {}

    // The pixel of a point on the board's top face, millimetres.
    QPoint at(double x, double y) const {
        const QWidget* v = _frame.viewer();
        const scene::ScreenPoint s =
            _frame.view_scene().camera.world_to_screen({v->width(), v->height()}, to_scene(float3(x, y, plate_size.z)));
        return {static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))};
    }
    void hover(QPoint p) { _frame.gl_viewer_mouse_move(Qt::NoButton, Qt::NoModifier, p); }
    void drag(QPoint from, QPoint to) {
        hover(from);
        _frame.gl_viewer_mouse_down(Qt::LeftButton, from);
        _frame.gl_viewer_mouse_move(Qt::LeftButton, Qt::NoModifier, (from + to) / 2);
        _frame.gl_viewer_mouse_move(Qt::LeftButton, Qt::NoModifier, to);
        _frame.gl_viewer_mouse_up(Qt::LeftButton, to);
    }

private:
    TViewerFrame& _frame;
};

}  // namespace

MP_SCREENSHOT("TViewerFrame-Front") { return viewer_in(vFront); }
MP_SCREENSHOT("TViewerFrame-Left") { return viewer_in(vLeft); }
MP_SCREENSHOT("TViewerFrame-Down") { return viewer_in(vDown); }
MP_SCREENSHOT("TViewerFrame-Right") { return viewer_in(vRigth); }
MP_SCREENSHOT("TViewerFrame-Up") { return viewer_in(vUp); }
MP_SCREENSHOT("TViewerFrame-Back") { return viewer_in(vBack); }
MP_SCREENSHOT("TViewerFrame-Perspective") { return viewer_in(vPerspective); }

// The front view with dimensions drawn and moved by pointer gestures, the last one current, and
// the snap line at a snap target.
MP_SCREENSHOT("TViewerFrame-Dimensions") {
    ExamplePanel panel;
    TViewerFrame* frame = viewer_on(panel, vFront);
    frame->resize(900, 640);
    frame->show();
    Gestures g(*frame);
    // A horizontal dimension from a dowel of the bottom joint to the last front shelf pin, its
    // line moved up; a vertical one between the first front and back pins, its line moved left
    // (it stays current); the pointer over a dowel of the top joint.
    toggle_dimensioning_mode_X();
    g.drag(g.at(9, 69), g.at(428, 37));
    g.drag(g.at(200, 37), g.at(200, 200));
    toggle_dimensioning_mode_Y();
    g.drag(g.at(300, 37), g.at(300, 523));
    g.drag(g.at(300, 300), g.at(250, 300));
    g.hover(g.at(711, 101));
    return mp::shot::grab(frame, 900, 640);
}
