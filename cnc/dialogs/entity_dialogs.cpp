/*
 * Runs the opener stored for a kind and gives false for an unknown kind or an empty opener.
 */
#include "cnc/dialogs/entity_dialogs.h"

bool CEntityDialogs::show_dialog(EntityDialogKind kind, const ComPtr<IEditorCNC>& editor) {
    const auto it = _openers.find(kind);
    return it != _openers.end() && it->second && it->second(editor);
}
