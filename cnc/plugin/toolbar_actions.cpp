// The work behind the toolbar buttons other than refresh: edit, export and the four show
// toggles. Every action that switches on inherited drillings, or changes the host's modified
// state or selection on its way, puts them back however it ends.
#include <memory>
#include <optional>

#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/parameters.h"
#include "cnc/config/settings_check.h"
#include "cnc/export/export_messages.h"
#include "cnc/export/export_run.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/report_lines.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/user_questions.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/host_state_guards.h"
#include "cnc/plugin/panel_numbering.h"
#include "cnc/plugin/part_show_flags.h"
#include "cnc/plugin/plugin.h"
#include "cnc/plugin/plugin_windows.h"
#include "cnc/plugin/scoped_inheritance.h"
#include "cnc/plugin/toolbar_buttons.h"
#include "cnc/plugin/works_regeneration.h"
#include "cnc/storage/boolean_text.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/host_entity_queries.h"
#include "cnc/storage/inherited_drills.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/ui_service.h"

namespace {

// Returns the entity list of the host project's current selection.
ComPtr<IEntityList> selected_entities(IApplication* application) {
    return ole_get(ole_get(host_project(application), &IProject::GetSelection), &ISelection::GetEntities);
}

// The selection is cleared first, so an empty list leaves nothing selected.
void select_only(const ComPtr<ISelection>& selection, const TArrayEntities& entities) {
    ole_call(selection, &ISelection::Clear);
    for (const auto& entity : entities) ole_call(selection, &ISelection::Add, entity.get());
}

// Does nothing when there is no current project or it has no view updater.
void update_views(IApplication* application) {
    if (const auto project = ::current_project(application))
        if (const auto updater = project->GetViewUpdater()) updater->UpdateViews();
}

// True when the report was written; a failure is a line of the message list. ahead holds the
// lines the export made while it had the programs read.
bool write_report(const TReportLinesAhead& ahead) {
    // The list is made on first use and then reused, and build_report_lines gets it as it stands.
    if (!report_lines) report_lines = std::make_unique<rt::StringList>();
    try {
        build_report_lines(GetConfig()->get_export_report_scheme(), current_host_project.get(), *report_lines,
                           &ahead);
        write_report_file(*report_lines);
        return true;
    } catch (const std::exception& e) {
        export_messages().AddLine("", "", nullptr, std::string("The report was not written: ") + e.what(), isError_,
                                  nullptr, "", 0);
        return false;
    }
}

// The settings folder's problems and an unknown key go to the message list; false when the
// export must not start, before anything is written.
bool export_can_start(const std::string& key) {
    // Every problem is reported, even when none of them stops the export.
    const std::vector<TSettingsProblem> problems = settings_problems();
    for (const TSettingsProblem& problem : problems)
        export_messages().AddLine("", "", nullptr, problem.text, isError_, nullptr, "", 0);
    if (blocks_export(problems)) return false;
    if (ExporterRegistry()->contains(key)) return true;
    std::string known;
    // The known keys are joined with ", ", so two keys a and b appear as "a, b".
    for (int i = 0; i < ExporterRegistry()->count(); ++i) known += (i ? ", " : "") + ExporterRegistry()->get_key(i);
    export_messages().AddLine("", "", nullptr, "Export selected - no exporter for the key \"" + key + "\" (known: " +
                                                   known + ")",
                              isError_, nullptr, "", 0);
    return false;
}

}  // namespace

void CPlugin::edit_selected() {
    // One editing window at a time: a second one on the same part would write an older program
    // over the first one's edit when the first closes.
    if (plugin_windows().editing_window_open()) return;
    const auto project = host_project(_application.get());
    const auto selection = ole_get(project, &IProject::GetSelection);
    const auto entities = ole_get(selection, &ISelection::GetEntities);
    // The guard lives until the edit and the view update are done.
    ScopedInheritance inheritance;
    // Only a selection of exactly one part is edited; with any other selection the views are just
    // updated.
    const ComPtr<IPartEntity> part = ole_get(entities, &IEntityList::GetCount) == 1
                                         ? query<IPartEntity>(ole_get(entities, &IEntityList::GetItem, 0))
                                         : nullptr;
    if (part) edit_part_in_place(project, selection, part);
    update_views(_application.get());
}

void CPlugin::edit_part_in_place(const ComPtr<IProject>& project, const ComPtr<ISelection>& selection,
                                 const ComPtr<IPartEntity>& part) {
    const auto config = GetConfig();
    // The neighbours' works are drawn afresh so that their drillings into this part are known
    // when its program is read.
    mesh_drills().clear();
    // The neighbours are the CNC parts found within the configured gap tolerance of this part
    // among the project's entities; they become the selection, so the redraw below covers only
    // them.
    TArrayEntities near;
    find_cnc_parts_in_box(near, query<INEntity>(part), ole_get(project, &IProject::GetEntities),
                          config->get_gap_tolerance_to_surface());
    select_only(selection, near);
    global_parameters().load();
    config->load_config();
    RemoveWorksBlocks(native_selection(_application.get()).get());
    regenerate_works(_application.get(), native_selection(_application.get()).get(), false);
    OleCheck(number_parts(project.get()));
    // After the neighbours are redrawn and numbered, the selection is narrowed back to the part
    // alone.
    select_only(selection, {query<IEntity>(part)});

    global_parameters().load();
    // The flag is read just before the editing window opens, so an edit that is not saved can give
    // back an unmodified project.
    const bool modified = ole_get(project, &IProject::GetModified);
    config->load_config();
    const bool edited = plugin_windows().edit_part(part, _application);

    // After the window closes, the selection's works are removed and the parts are numbered again,
    // whether or not the part was edited.
    RemoveWorksBlocks(native_selection(_application.get()).get());
    OleCheck(number_parts(project.get()));
    // A saved edit marks the project modified; an unsaved one clears the flag only if it was clear
    // before, so a project that was already modified stays modified.
    if (edited)
        ole_call(project, &IProject::SetModified, true);
    else if (!modified)
        ole_call(project, &IProject::SetModified, false);
    if (GetConfig()->get_auto_regenerate()) {
        regenerate_works(_application.get(), native_selection(_application.get()).get(), false);
        // Only this part and its neighbours were drawn; panels further away that had no works yet
        // (a project opened without them) get theirs too.
        draw_missing_works(_application.get());
    }
}

// An empty selection returns before any guard is made or the time stamp is set.
void CPlugin::export_selected() {
    const auto project = host_project(_application.get());
    const auto entities = selected_entities(_application.get());
    if (ole_get(entities, &IEntityList::GetCount) < 1) return;
    export_time_stamp = rt::now();
    ScopedModifiedState modified(project);
    ScopedInheritance inheritance;
    const auto progress = main_window_progress(_application.get());
    // The preparation reads every program to draw its works; the export reads them again.
    const ProgramParseReuse parses;
    OleCheck(prepare_selection(_application.get()));
    // The list is cleared only after the preparation, so the list shown at the end holds what the
    // steps below add.
    message_list->Clear();
    PreprocessorInstance().init_macross_proj(project.get());
    // The preparation redraws the works, which may have switched inheritance off.
    GetConfig()->set_aktualizuj_dziedziczenia(true);
    // The lower-cased key picks the exporter; if the export cannot start, the summary stays
    // default-made but still goes to the console.
    const std::string run_key = rt::lower_case(GetConfig()->get_export_all_to_ext());
    TExportSummary summary;
    if (export_can_start(run_key)) {
        std::optional<TReportLinesAhead> report;
        // A report is gathered only when it is set to be made automatically; once written it
        // counts as one more file, and if writing fails report_failed is set.
        if (GetConfig()->get_generate_report_automatically()) report.emplace(GetConfig()->get_export_report_scheme());
        summary = exports_all(entities.get(), run_key, project.get(), progress.get(), _console.get(),
                              report ? &*report : nullptr);
        if (report) {
            if (write_report(*report))
                ++summary.files_written;
            else
                summary.report_failed = true;
        }
    }
    const std::string key = GetConfig()->get_export_all_to_ext();
    if (key == "bmp" || key == "jpg") update_views(_application.get());
    message_list->ShowInformations();
    if (_console) _console->ExportFinished(summary);
    // The modified state is put back here on the normal path; the guard also does it if an
    // exception leaves early.
    modified.restore();
}

// One global switch is flipped and saved, selected by the flag: veneers, or else all works. Then
// every project child's works are removed and drawn again, and the views redrawn.
void CPlugin::toggle_show_all(bool veneers) {
    GetConfig()->set_aktualizuj_dziedziczenia(false);
    const auto config = GetConfig();
    bool on;
    if (veneers) {
        on = !config->get_show_veneers_in_TRVK();
        config->set_show_veneers_in_TRVK(on);
        show_toggle_image(_button_ShowVeneers.get(), _imageShowVeneers, "Show_veneers_in_TRVK_ON",
                          "Show_veneers_in_TRVK_OFF", on);
    } else {
        on = !config->get_show_all_works_in_TRVK();
        config->set_show_all_works_in_TRVK(on);
        show_toggle_image(_button_ShowAllWorks.get(), _imageShowAllWorks, "Show_all_works_in_TRVK_ON",
                          "Show_all_works_in_TRVK_OFF", on);
    }
    config->save_config();
    // The whole project is cleared and drawn, not just the selection, because the switch applies
    // to every panel.
    RemoveWorksBlocks(project_children(_application.get()).get());
    regenerate_works(_application.get(), project_children(_application.get()).get(), true);
    if (const auto native = current_project())
        if (const auto updater = native->GetViewUpdater()) updater->RedrawViews();
}

void CPlugin::toggle_show_part(bool axis) {
    const auto project = host_project(_application.get());
    const auto selection = ole_get(project, &IProject::GetSelection);
    const auto entities = ole_get(selection, &ISelection::GetEntities);
    const int32_t n = ole_get(entities, &IEntityList::GetCount);
    if (n < 1) return;
    const char* key = axis ? "CNC.show_part_axis" : "CNC.show_part_works";
    // first is set only when exactly one entity is selected.
    const ComPtr<IEntity> first = n == 1 ? ole_get(entities, &IEntityList::GetItem, 0) : nullptr;
    if (first && supports<IPartEntity>(first)) {
        GetConfig()->set_aktualizuj_dziedziczenia(false);
        const auto properties = ole_get(first, &IEntity::GetProperties);
        // The new value is the opposite of the current one as boolean_text_or_false reads it; it
        // is stored as "-1" or "0", the forms the tests read back.
        const bool on = !boolean_text_or_false(ole_get(properties, &IPropertyList::GetValue, std::string(key)));
        ole_call(properties, &IPropertyList::SetValue, std::string(key), std::string(on ? "-1" : "0"));
        if (axis)
            show_toggle_image(_button_ShowPartAxis.get(), _imageShowPartAxis, "Show_part_axis_in_TRVK_ON",
                              "Show_part_axis_in_TRVK_OFF", on);
        else
            show_toggle_image(_button_ShowPartWorks.get(), _imageShowPartWorks, "Show_part_works_in_TRVK_ON",
                              "Show_part_works_in_TRVK_OFF", on);
    } else if (n != 1 || supports<IGroupEntity>(first)) {
        const bool yes = ask_yes_no(axis ? "Set the display of CNC axis for the selected items in TARVIK?"
                                         : "Set the display of CNC works for the selected items in TARVIK?",
                                    "Yes to All", "No to All") == rt::mr_yes;
        if (axis)
            SetShowPartAxis(selection.get(), yes);
        else
            SetShowPartWorks(selection.get(), yes);
    }
    RemoveWorksBlocks(native_selection(_application.get()).get());
    regenerate_works(_application.get(), native_selection(_application.get()).get(), true);
}
