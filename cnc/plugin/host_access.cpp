/*
 * Thin accessors that ask the application for its project, selection, top-level entities or main
 * window at each call, so nothing is cached between uses.
 */
#include "cnc/plugin/host_access.h"

#include "base/tapi/host_status.h"

ComPtr<INProject> current_project(IApplication* application) {
    return query<INProject>(ole_get(application, &IApplication::GetNativeProject));
}

ComPtr<IProject> host_project(IApplication* application) { return ole_get(application, &IApplication::GetProject); }

ComPtr<INEntityIterator> native_selection(IApplication* application) {
    auto project = current_project(application);
    // A missing native project and a missing selection both give nil, which callers must check.
    if (!project) return {};
    auto selection = project->GetSelection();
    return selection ? selection->GetEntities() : nullptr;
}

ComPtr<INEntityIterator> project_children(IApplication* application) {
    auto project = current_project(application);
    return project ? project->GetChildren() : nullptr;
}

ComPtr<IProgressInfo> main_window_progress(IApplication* application) {
    return query<IProgressInfo>(ole_get(application, &IApplication::GetMainWindow));
}
