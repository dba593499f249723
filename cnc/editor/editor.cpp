/*
 * Holds the open CNC program for the editor, together with the focused element, expansion changes,
 * undo snapshots and save or restore through streams. The editor listens to the program's events
 * and passes them on to its own listeners through raise. set_cnc disconnects the old program,
 * resets focus, undo and written state, and then connects the new one. restore reloads the program
 * from an undo stream. The plate's host-part settings are kept across the reload, because the XML
 * does not hold them.
 */
#include "cnc/editor/editor.h"

#include "base/event_registry.h"
#include "base/update_lock.h"
#include "cnc/config/parameters.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program.h"
#include "cnc/model/refresh_pass.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_io.h"

namespace {

// This text names the connection to the program's events.
constexpr const char* program_link = "program_cnc -> editor_cnc";

// What a plate takes from its host part rather than from the program XML.
struct PlateHostState {
    float3 size;
    float3 offset;
    ComPtr<IPartEntity> part;
    bool dim_reverse = false;
    bool show_part_works = false;
    bool show_part_axis = false;

    // Copied out before a restore and written back after it, because loading builds a new plate
    // without these values.
    static PlateHostState of(IPlateCNC& plate) {
        return {plate.get_dimensions(), plate.get_offset(),          plate.get_trvkPart(),
                plate.get_dimReverse(), plate.get_show_part_works(), plate.get_show_part_axis()};
    }
    void apply_to(IPlateCNC& plate) const {
        plate.set_dimensions(size);
        plate.set_offset(offset);
        plate.set_trvkPart(part);
        plate.set_dimReverse(dim_reverse);
        plate.set_show_part_works(show_part_works);
        plate.set_show_part_axis(show_part_axis);
    }
};

class FlagGuard {
public:
    // The destructor sets the flag back to false, not to its earlier value, so a guard must not be
    // nested.
    explicit FlagGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagGuard() { _flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& _flag;
};

}  // namespace

CEditor::CEditor() {
    _undo_buffer = CreateMemoryUndoBuffer(this, undo_capacity, true);
    // The editor starts with a fresh empty program.
    set_cnc(new_program("EMPTY", "ProgramNr0001", "Drills and cuts"));
}

bool CEditor::get_interface(const GUID& iid, void** obj) {
    return answer<IEditorCNC, IUndoDataSource, IProgramCNC_events>(this, iid, obj) ||
           CInterfacedObject::get_interface(iid, obj);
}

void CEditor::lastRelease() {
    // Clearing the program first disconnects the editor from its events before the other members
    // are released.
    set_cnc(nullptr);
    _undo_buffer = nullptr;
    _entity_dialogs = nullptr;
}

template <class Raise>
void CEditor::raise(Raise&& raise_one) {
    // The reference to itself keeps the editor alive while listeners run.
    const ComPtr<IEditorCNC> self(this);
    auto targets = GetEventTargets(IEditorCNC_events::iid, static_cast<IEditorCNC*>(this));
    ComPtr<IEditorCNC_events> target;
    while (next_target(targets, target)) raise_one(*target, self);
}

void CEditor::set_cnc(const ComPtr<IProgramCNC>& program) {
    if (same_entity(program, _cnc)) return;
    if (_cnc) DisconnectEventTarget(_cnc.get(), static_cast<IProgramCNC_events*>(this));
    // Clearing focus raises focus_changed, so listeners let go of an element of the old program
    // before it is replaced.
    set_focused(nullptr);
    if (_undo_buffer) _undo_buffer->clear();
    // The written state belongs to one program, so it is emptied together with the undo history.
    _written.clear();
    _cnc = program;
    if (_cnc) ConnectEventTarget(_cnc.get(), static_cast<IProgramCNC_events*>(this), program_link);
}

ComPtr<IEntityCNC> CEditor::focused() {
    // As a side effect, the calculator's _TOOL_DIMENSION_ follows the focused work's tool. Without
    // a focused work the variable is removed.
    if (auto work = query<ILeafCNC>(_focused))
        assign_tool_dimension(work->get_tool().tool_dimension);
    else  // quoted: FreeVar removes the variable its argument's text names, a bare name gives its value
        CalculCNC().CalcToFloat("FreeVar(\"_TOOL_DIMENSION_\")");
    return _focused;
}

void CEditor::set_focused(const ComPtr<IEntityCNC>& entity) {
    if (same_entity(entity, _focused)) return;
    _focused = entity;
    // Every ancestor is expanded, each one raising expanded_changed, so the newly focused element
    // becomes visible.
    if (entity)
        for (ComPtr<IEntityCNC> ancestor = entity->get_parent(); ancestor; ancestor = ancestor->get_parent())
            set_expanded(ancestor, true);
    raise([](IEditorCNC_events& target, const ComPtr<IEditorCNC>& self) { target.focus_changed(self); });
}

bool CEditor::is_under_focused(const ComPtr<IEntityCNC>& entity) {
    if (!_focused) return false;
    // Asked for every work at each repaint: model elements are walked up by their own parent
    // links, without counting references or asking each for its identity.
    if (const CEntity* focused = entity_object_of(_focused)) {
        if (const CEntity* e = entity_object_of(entity)) {
            for (; e; e = e->parent())
                if (e == focused) return true;
            return false;
        }
    }
    const IInterface* focused = InnerObject(_focused).get();
    for (ComPtr<IEntityCNC> e = entity; e; e = e->get_parent())
        if (InnerObject(e).get() == focused) return true;
    return false;
}

bool CEditor::is_expanded(const ComPtr<IEntityCNC>& entity) { return entity->get_expanded(); }

void CEditor::set_expanded(const ComPtr<IEntityCNC>& entity, bool value) {
    // Nothing is raised when the value does not change.
    if (entity->get_expanded() == value) return;
    entity->set_expanded(value);
    raise([&entity](IEditorCNC_events& target, const ComPtr<IEditorCNC>& self) {
        target.expanded_changed(self, entity);
    });
}

void CEditor::drop_generated_focus() {
    // Generated entities are removed or rebuilt by these passes, so focus on one of them is
    // dropped first, without raising focus_changed.
    if (_focused && _focused->get_total_resultant()) _focused = nullptr;
}

void CEditor::clear_generated() {
    drop_generated_focus();
    remove_generated_entities(_cnc);
}

void CEditor::rebuild_series() {
    drop_generated_focus();
    regenerate_series(_cnc);
}

void CEditor::refresh() {
    drop_generated_focus();
    refresh_programs(_cnc);
}

void CEditor::save(TStream& stream) { save_cnc_stream(_cnc, stream, &_written); }

void CEditor::restore(TStream& stream) {
    // _undo_lock stops a restore from running inside another restore.
    if (_undo_lock) return;
    FlagGuard lock(_undo_lock);
    // Focus is cleared directly, because the elements it points to are about to be replaced.
    _focused = nullptr;
    const PlateHostState host_state = PlateHostState::of(*_cnc->get_plate());
    // One update: listeners hear the restored program once, with its plate already put back.
    UpdateScope update(_cnc.get());
    // The program keeps its identity, and its contents are loaded in place.
    load_cnc_stream(_cnc, stream);
    const ComPtr<IPlateCNC> plate = _cnc->get_plate();
    host_state.apply_to(*plate);
    update_plate_size(plate);
    // The reader's refresh ran on the plate it made; the series follow the plate put back.
    refresh_programs(_cnc);
}

void CEditor::program_changed(const ComPtr<IProgramCNC>&) {
    raise([](IEditorCNC_events& target, const ComPtr<IEditorCNC>& self) { target.program_changed(self); });
}

void CEditor::change_program(const std::function<bool()>& change, bool refresh_after) {
    // Listeners receive one update per change, refresh included.
    UpdateScope update(_cnc.get());
    // A change that returns false gets no refresh and no undo snapshot.
    if (!change()) return;
    if (refresh_after) refresh();
    // The snapshot is taken after the refresh, so undo returns to the refreshed state.
    _undo_buffer->snapshot(true);
}

ComPtr<IEditorCNC> new_editor() { return make_object<CEditor>(); }
