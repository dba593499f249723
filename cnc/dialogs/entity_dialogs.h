#pragma once
// The property dialogs the editor opens for its focused element, one per dialog kind:
//
//   auto dialogs = make_object<CEntityDialogs>();
//   dialogs->set_dialog(EntityDialogKind::drill, &TBaseEditForm::edit<TDrillForm>);
//   editor->set_entity_dialogs(dialogs);
#include <functional>
#include <map>

#include "base/interfaced_object.h"
#include "cnc/editor/element_dialog_seam.h"

class CEntityDialogs : public CInterfacedObject, public virtual IEntityDialogs {
public:
    // Shows the dialog modally; true on OK.
    using Opener = std::function<bool(const ComPtr<IEditorCNC>& editor)>;

    void set_dialog(EntityDialogKind kind, Opener opener) { _openers[kind] = std::move(opener); }
    // False for a kind without a dialog.
    bool show_dialog(EntityDialogKind kind, const ComPtr<IEditorCNC>& editor) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEntityDialogs>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    std::map<EntityDialogKind, Opener> _openers;
};
