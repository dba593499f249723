// The toolbar click: the sibling plug-ins are checked, then the clicked button's work runs.
#include "base/debug_log.h"
#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/parameters.h"
#include "cnc/config/settings_check.h"
#include "cnc/model/program_globals.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/host_state_guards.h"
#include "cnc/plugin/panel_numbering.h"
#include "cnc/plugin/plugin.h"
#include "cnc/storage/inherited_drills.h"
#include "platform/runtime/ui_service.h"

// Any exception is logged and then rethrown, so safecall still turns it into the failing result.
HRESULT CPlugin::OnClick(IInterface* sender) {
    return safecall([&] {
        try {
            click_handler(sender);
        } catch (...) {
            log_current_exception();
            throw;
        }
    });
}

void CPlugin::click_handler(IInterface* sender) {
    // The drag flag is cleared at every click, before any check can return.
    drag_in_progress = false;
    if (!find_barcode_plugin()) return;
    // Without the veneer service, the user is told and no button work runs.
    if (!veneer_service) {
        rt::ui().message_box({.text = "Plugin \"bandedit\" not exist.\n\rThe application Millplan will close.",
                              .icon = rt::MessageIcon::error});
        return;
    }
    // The action context lasts for the whole button work, and the host project is recorded before
    // any work reads it.
    ScopedActionContext action;
    current_host_project = host_project(_application.get());
    const auto clicked = query<IToolBarButton>(sender);
    // Buttons are matched by object identity, and a sender that matches none does nothing. Each
    // toggle pair shares a method, with the flag choosing veneers or axis.
    if (same_object(clicked.get(), _button_edit.get()))
        edit_selected();
    else if (same_object(clicked.get(), _button_all.get()))
        export_selected();
    else if (same_object(clicked.get(), _button_refresh.get()))
        refresh_selected();
    else if (same_object(clicked.get(), _button_ShowAllWorks.get()))
        toggle_show_all(false);
    else if (same_object(clicked.get(), _button_ShowVeneers.get()))
        toggle_show_all(true);
    else if (same_object(clicked.get(), _button_ShowPartWorks.get()))
        toggle_show_part(false);
    else if (same_object(clicked.get(), _button_ShowPartAxis.get()))
        toggle_show_part(true);
}

void CPlugin::refresh_selected() {
    const auto project = host_project(_application.get());
    const auto selection = ole_get(ole_get(project, &IProject::GetSelection), &ISelection::GetEntities);
    // An empty selection leaves the works and settings untouched.
    if (ole_get(selection, &IEntityList::GetCount) < 1) return;
    // Inheritance updating is switched off, the drill cache is cleared, and parameters and config
    // are reloaded before regenerating, so the works are rebuilt from the current settings.
    GetConfig()->set_aktualizuj_dziedziczenia(false);
    mesh_drills().clear();
    global_parameters().load();
    GetConfig()->load_config();
    // Each settings problem is reported separately, and none of them stops the refresh.
    for (const TSettingsProblem& problem : settings_problems()) tell("millplan: " + problem.text);
    // The old works blocks are removed first, so that regeneration gives each panel one block.
    RemoveWorksBlocks(native_selection(_application.get()).get());
    const TWorksFailures failures = regenerate_works(_application.get(), native_selection(_application.get()).get(), true);
    // Parts are numbered even when some works failed, because the failure is raised only
    // afterwards.
    OleCheck(number_parts(project.get()));
    // The message window says which panels lost their works, and the click fails.
    if (!failures.empty()) message_list->ShowInformations();
    raise_works_not_drawn(failures);
}
