// The template library panel on the example settings' library, a hinge template focused.
#include <stdlib.h>

#include <QCoreApplication>
#include <QTreeWidget>

#include "base/ui/testing/screenshot.h"
#include "cnc/config/config.h"
#include "cnc/view/templates_frame.h"

MP_SCREENSHOT("TTemplatesFrame") {
    // Points the config home at the example settings before load_config reads them, so the tree
    // lists the example library.
    setenv("TARVIK_HOME", EXAMPLES_DIR "/settings", 1);
    GetConfig()->load_config();
    auto* frame = new TTemplatesFrame;
    // Lets show() lay the frame out and send the non-spontaneous show event that fills the tree,
    // without putting a window on screen.
    frame->setAttribute(Qt::WA_DontShowOnScreen);
    frame->resize(300, 360);
    frame->show();
    QTreeWidget* tree = frame->tree();
    tree->expandAll();
    const auto found = tree->findItems("Cup hinge 35", Qt::MatchExactly | Qt::MatchRecursive);
    // Focuses the hinge only when it is in the library, so a missing template still gives a
    // picture with nothing focused.
    if (!found.isEmpty()) tree->setCurrentItem(found.first());
    QCoreApplication::processEvents();
    const QImage image = frame->grab().toImage();
    delete frame;
    // Runs after the frame is deleted.
    release_config();
    return image;
}
