// The model tree and the console on the example cabinet's left side, the front shelf pins
// focused (a drilling with a series, so that the console shows all its lines).
#include <QCoreApplication>
#include <QTreeView>

#include "base/ui/testing/screenshot.h"
#include "cnc/view/console_frame.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/tree_frame.h"

namespace {

QImage frame_on_example(TBaseEditFrame* frame, int width, int height) {
    ExamplePanel panel;
    panel.editor->set_focused(panel.element("Front pins"));
    frame->set_editor(panel.editor);
    frame->setAttribute(Qt::WA_DontShowOnScreen);
    frame->resize(width, height);
    frame->show();
    QCoreApplication::processEvents();
    const QImage image = frame->grab().toImage();
    delete frame;
    return image;
}

}  // namespace

MP_SCREENSHOT("TTreeFrame") { return frame_on_example(new TTreeFrame, 415, 560); }
MP_SCREENSHOT("TConsoleFrame") { return frame_on_example(new TConsoleFrame, 1100, 100); }
