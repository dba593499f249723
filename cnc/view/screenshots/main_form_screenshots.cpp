// The editing window on the example cabinet's left side, as edit_part opens it.
#include <QApplication>
#include <QMenu>

#include "base/ui/testing/screenshot.h"
#include "cnc/view/edit_part.h"
#include "cnc/view/main_form.h"
#include "cnc/view/tests/example_panel.h"

MP_SCREENSHOT("TMainForm") {
    ExamplePanel panel;
    auto* form = new TMainForm;
    open_part(*form, query<IPartEntity>(panel.project->find_by_name("Side left")), query<INProject>(panel.project));
    form->setWindowState(Qt::WindowNoState);
    return mp::shot::grab(form, 1400, 860);
}

// The Edit menu as the window opens: nothing focused, so the adds are offered.
MP_SCREENSHOT("TMainForm-Edit") {
    ExamplePanel panel;
    TMainForm form;
    open_part(form, query<IPartEntity>(panel.project->find_by_name("Side left")), query<INProject>(panel.project));
    auto* menu = form.findChild<QMenu*>("menu_edit");
    return mp::shot::grab(menu);
}
