#pragma once
// The property dialogs of the element kinds, for the editor's IEntityDialogs. The main window
// installs them on its editor:
//
//   editor->set_entity_dialogs(new_element_dialogs());
#include "cnc/dialogs/entity_dialogs.h"

// A CEntityDialogs with the dialog of every element kind registered.
ComPtr<CEntityDialogs> new_element_dialogs();
