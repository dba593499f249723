/*
 * Builds the editor's dialog table. Each element kind is mapped to the edit template of its own
 * form class, so showing that kind's dialog constructs the form and runs it for the editor.
 */
#include "cnc/dialogs/element_dialogs.h"

#include "cnc/dialogs/arc_form.h"
#include "cnc/dialogs/bezier_form.h"
#include "cnc/dialogs/cut_form.h"
#include "cnc/dialogs/drill_form.h"
#include "cnc/dialogs/group_form.h"
#include "cnc/dialogs/helper_form.h"
#include "cnc/dialogs/outline_group_form.h"
#include "cnc/dialogs/outline_segment_form.h"
#include "cnc/dialogs/setup_arc_form.h"
#include "cnc/dialogs/setup_bezier_form.h"
#include "cnc/dialogs/setup_group_form.h"
#include "cnc/dialogs/setup_line_form.h"

// Each set_dialog call replaces any opener already stored for the kind, so a kind registered twice
// keeps the later form. A kind left out makes show_dialog answer false.
ComPtr<CEntityDialogs> new_element_dialogs() {
    auto dialogs = make_object<CEntityDialogs>();
    dialogs->set_dialog(EntityDialogKind::setup_line, &TBaseEditForm::edit<TSetupLineForm>);
    dialogs->set_dialog(EntityDialogKind::setup_bezier, &TBaseEditForm::edit<TSetupBezierForm>);
    dialogs->set_dialog(EntityDialogKind::setup_arc, &TBaseEditForm::edit<TSetupArcForm>);
    dialogs->set_dialog(EntityDialogKind::setup_group, &TBaseEditForm::edit<TSetupGroupForm>);
    dialogs->set_dialog(EntityDialogKind::outline_group, &TBaseEditForm::edit<TOutlineGroupForm>);
    dialogs->set_dialog(EntityDialogKind::outline_segment, &TBaseEditForm::edit<TOutlineSegmentForm>);
    dialogs->set_dialog(EntityDialogKind::group, &TBaseEditForm::edit<TGroupForm>);
    // The drilling and the helper point get separate forms here, even though THelperForm reuses
    // the drilling's help pages.
    dialogs->set_dialog(EntityDialogKind::drill, &TBaseEditForm::edit<TDrillForm>);
    dialogs->set_dialog(EntityDialogKind::arc, &TBaseEditForm::edit<TArcForm>);
    dialogs->set_dialog(EntityDialogKind::bezier, &TBaseEditForm::edit<TBezierForm>);
    dialogs->set_dialog(EntityDialogKind::cut, &TBaseEditForm::edit<TCutForm>);
    dialogs->set_dialog(EntityDialogKind::helper, &TBaseEditForm::edit<THelperForm>);
    return dialogs;
}
