/*
 * Finds the CNC panels in walks over host entities, deletes the works blocks linked from them and
 * builds the works again by reading each panel's program into one shared editor. RegenerateWorks
 * does the per-panel work. regenerate_works wraps it with emptied drilling records, optional
 * progress, and the project's selection and modified state held around the rebuild.
 * draw_missing_works and prepare_selection supply the walks it runs over. A panel that fails adds
 * a line to the returned list instead of stopping the loop. prepare_selection removes the old
 * blocks before renumbering and drawing, and saves the selection again in between.
 */
#include "cnc/plugin/works_regeneration.h"

#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/editor/editor.h"
#include "cnc/export/export_messages.h"
#include "cnc/plugin/cnc_panels.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/host_state_guards.h"
#include "cnc/plugin/panel_numbering.h"
#include "cnc/plugin/works_block.h"
#include "cnc/storage/inherited_drills.h"
#include "cnc/storage/part_storage.h"

// Read by RegenerateWorks and draw_missing_works: while true, both return an empty failure list
// and draw nothing.
bool drag_in_progress = false;

namespace {

// Visits the entities depth first; visit returns whether to descend into an entity's members.
template <class Visit>
void walk_entities(INEntityIterator* entities, Visit&& visit) {
    // A null iterator visits nothing, which also ends the descent for an entity without a child
    // list.
    if (!entities) return;
    while (entities->moveNext()) {
        ComPtr<INEntity> entity = entities->current();
        // Null entities are skipped, and a false answer from visit keeps the walk out of that
        // entity's members.
        if (entity && visit(entity)) walk_entities(entity->GetChildren().get(), visit);
    }
}

// A panel qualifies only when it is on the drawing road and also shows its part works.
bool gets_works(INEntity& entity) {
    return is_cnc_panel(entity, TCncPanelRoad::drawing) && shows_part_works(entity);
}

}  // namespace

std::vector<ComPtr<IPartEntity>> CollectCncParts(INEntityIterator* entities) {
    std::vector<ComPtr<IPartEntity>> parts;
    walk_entities(entities, [&](const ComPtr<INEntity>& entity) {
        // Entities that do not qualify answer true so their members are searched; a qualifying
        // entity that is no IPartEntity is neither collected nor descended into.
        if (!gets_works(*entity)) return true;
        if (auto part = query<IPartEntity>(entity)) parts.push_back(std::move(part));
        return false;
    });
    return parts;
}

void raise_works_not_drawn(const TWorksFailures& failures) {
    if (failures.empty()) return;
    std::string message;
    // Lines are joined by newlines with none before the first: failures "A" and "B" make "A\nB".
    for (const std::string& line : failures) message += (message.empty() ? "" : "\n") + line;
    throw EWorksNotDrawn(message);
}

TWorksFailures RegenerateWorks(INEntityIterator* entities, const ComPtr<INProject>& project, bool show_all,
                               IProgressInfo* progress) {
    TWorksFailures failures;
    // Returning the empty list makes the caller see no failures.
    if (drag_in_progress || !show_all) return failures;
    const auto parts = CollectCncParts(entities);
    // The program context and the single editor serve every part; each read replaces the editor's
    // program before that part's works are built.
    ScopedProgramContext context;
    const ComPtr<IEditorCNC> editor = new_editor();
    for (const auto& part : parts) {
        if (progress) {
            progress->Step();
            progress->SetText("Regenerate works on TARVIK. - " + ole_get(part, &IEntity::GetName));
        }
        const auto properties = ole_get(part, &IEntity::GetProperties);
        // The hidden check comes after the progress step, so hidden panels still advance the
        // progress.
        if (ole_get(properties, &IPropertyList::GetValue, std::string(".entity.hidden")) == "1") continue;
        // One panel whose program cannot be read or drawn keeps none of the others from theirs.
        try {
            read_cnc_from_part(editor->cnc(), part, project);
            BuildPartWorks(project, editor->cnc());
        } catch (const std::exception& e) {
            failures.push_back("Part name - '" + ole_get(part, &IEntity::GetName) +
                               "'\tIts works cannot be drawn: " + e.what());
            // The same line is also filed on the part itself.
            add_part_error(*part, failures.back());
        }
    }
    return failures;
}

ComPtr<TPanelList> RemoveWorksBlocks(INEntityIterator* entities) {
    auto panels = make_object<CInterfaceList<INEntity>>();
    std::vector<ComPtr<INEntity>> blocks;
    walk_entities(entities, [&](const ComPtr<INEntity>& entity) {
        // Blocks are only gathered here and deleted after the walk ends, so no entity is removed
        // while the iterator is still moving.
        if (!is_cnc_panel(*entity, TCncPanelRoad::removal)) return true;
        if (auto links = entity->GetLinks())
            if (auto block = links->GetLink(works_link_key)) blocks.push_back(std::move(block));
        panels->add(entity);
        return false;
    });
    for (const auto& block : blocks) block->Delete();
    if (panels->get_count() == 0) return {};
    return panels;
}

TWorksFailures regenerate_works(IApplication* application, INEntityIterator* entities, bool with_progress) {
    // Emptied first, so the drilling records hold only what this run builds.
    mesh_drills().clear();
    ComPtr<IProgressInfo> progress;
    if (with_progress) {
        progress = main_window_progress(application);
        if (progress) {
            progress->SetText("");
            progress->Reset(0);
            progress->SetText("START. Regenerate_works");
            progress->Step();
        }
    }
    const ComPtr<IProject> project = host_project(application);
    ScopedModifiedState modified(project, true);
    TWorksFailures failures;
    {
        ScopedSelection selection(project);
        // The project is fetched again through current_project, and the show-all setting comes
        // from the configuration at call time.
        failures = RegenerateWorks(entities, current_project(application),
                                   GetConfig()->get_show_all_works_in_TRVK(), progress.get());
        // The selection is restored explicitly, and before the modified state is.
        selection.restore();
    }
    modified.restore();
    if (progress) {
        progress->Step();
        progress->SetText("END. Regenerate_works");
    }
    return failures;
}

TWorksFailures draw_missing_works(IApplication* application) {
    // The same gate as RegenerateWorks, checked before the project is walked at all.
    if (drag_in_progress || !GetConfig()->get_show_all_works_in_TRVK()) return {};
    auto panels = make_object<CInterfaceList<INEntity>>();
    walk_entities(project_children(application).get(), [&](const ComPtr<INEntity>& entity) {
        if (!gets_works(*entity)) return true;
        const auto links = entity->GetLinks();
        // A panel counts as drawn when it carries a works link.
        const bool drawn = links && links->GetLink(works_link_key);
        const auto properties = entity->GetProperties();
        const bool hidden = properties && properties->GetValue(".entity.hidden") == "1";
        if (!drawn && !hidden) panels->add(entity);
        return false;
    });
    if (panels->get_count() == 0) return {};
    // Drawn without progress, through the same wrapper as a full rebuild.
    return regenerate_works(application, panels->getEnumerator().get(), false);
}

HRESULT prepare_selection(IApplication* application) {
    // safecall turns any exception raised inside into the returned HRESULT.
    return safecall([&] {
        const ComPtr<IProject> project = host_project(application);
        ScopedSelection selection(project);
        ole_call(ole_get(project, &IProject::GetSelection), &ISelection::Refresh);
        global_parameters().load();
        GetConfig()->load_config();
        // The returned panel list is not used; the regeneration below walks the native selection
        // anew.
        RemoveWorksBlocks(native_selection(application).get());
        // Works blocks that were selected are gone; the host dropped them from its selection.
        selection.save_again();
        // A numbering failure raises here, after the blocks are gone and before anything is drawn
        // again.
        OleCheck(number_parts(project.get()));
        regenerate_works(application, native_selection(application).get(), true);
        selection.restore();
    });
}
