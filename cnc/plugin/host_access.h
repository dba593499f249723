#pragma once
// The host objects the plug-in works on, asked afresh at every use: the project in both views,
// its selection and children as entity walks, and the main window's progress display.
#include "base/tapi/hooks.h"
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"

// The native view of the application's project; nil when the host object does not offer it.
ComPtr<INProject> current_project(IApplication* application);
// The type-library view; a failing host call raises.
ComPtr<IProject> host_project(IApplication* application);
// A new walk over the selected entities, in selection order (nil without a native project).
ComPtr<INEntityIterator> native_selection(IApplication* application);
// A new walk over the top-level entities of the project (nil without a native project).
ComPtr<INEntityIterator> project_children(IApplication* application);
// The main window as a progress display; nil when it is none.
ComPtr<IProgressInfo> main_window_progress(IApplication* application);
