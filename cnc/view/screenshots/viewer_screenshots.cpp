// The viewer frame on the example cabinet's left side, once in every view, drawn through the
// headless context.
#include <QApplication>

#include "base/ui/testing/screenshot.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_frame.h"

namespace {

QImage viewer_in(TViewFrom view) {
    ExamplePanel panel;
    GetConfig()->set_view_from(vFront);
    auto* frame = new TViewerFrame;
    frame->set_editor(panel.editor);
    setup_cameras(frame->view_scene(), *panel.program());
    setup_axes_camera(frame->view_scene(), *panel.program());
    GetConfig()->set_view_from(view);
    frame->config_changed();
    // A work focused, so that the focused look shows as well, and the pointer over the board.
    panel.editor->set_focused(panel.element("Plinth left"));
    frame->resize(900, 640);
    frame->show();
    frame->gl_viewer_mouse_move(Qt::NoButton, Qt::NoModifier, QPoint(450, 300));
    return mp::shot::grab(frame, 900, 640);
}

}  // namespace

MP_SCREENSHOT("TViewerFrame-Front") { return viewer_in(vFront); }
MP_SCREENSHOT("TViewerFrame-Left") { return viewer_in(vLeft); }
MP_SCREENSHOT("TViewerFrame-Down") { return viewer_in(vDown); }
MP_SCREENSHOT("TViewerFrame-Right") { return viewer_in(vRigth); }
MP_SCREENSHOT("TViewerFrame-Up") { return viewer_in(vUp); }
MP_SCREENSHOT("TViewerFrame-Back") { return viewer_in(vBack); }
MP_SCREENSHOT("TViewerFrame-Perspective") { return viewer_in(vPerspective); }
