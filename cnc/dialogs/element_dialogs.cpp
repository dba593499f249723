#include "cnc/dialogs/element_dialogs.h"

#include "cnc/dialogs/drill_form.h"
#include "cnc/dialogs/group_form.h"
#include "cnc/dialogs/helper_form.h"

ComPtr<CEntityDialogs> new_element_dialogs() {
    auto dialogs = make_object<CEntityDialogs>();
    dialogs->set_dialog(EntityDialogKind::group, &TBaseEditForm::edit<TGroupForm>);
    dialogs->set_dialog(EntityDialogKind::drill, &TBaseEditForm::edit<TDrillForm>);
    dialogs->set_dialog(EntityDialogKind::helper, &TBaseEditForm::edit<THelperForm>);
    return dialogs;
}
