#pragma once
// The editing controller: the program being edited, the focused element, an undo buffer of
// program snapshots and the link to the listeners that show the program.
#include <functional>

#include "base/interfaced_object.h"
#include "cnc/editor/editor_interfaces.h"
#include "cnc/editor/element_dialog_seam.h"
#include "cnc/storage/written_elements.h"

class CEditor : public CInterfacedObject,
                public virtual IUndoDataSource,
                public virtual IProgramCNC_events,
                public virtual IEditorCNC {
public:
    static constexpr int32_t undo_capacity = 50;

    CEditor();

    // IEditorCNC
    ComPtr<IUndoBuffer> undo_buffer() override { return _undo_buffer; }
    ComPtr<IProgramCNC> cnc() override { return _cnc; }
    void set_cnc(const ComPtr<IProgramCNC>& program) override;
    ComPtr<IEntityCNC> focused() override;
    IEntityCNC* focused_as_is() override { return _focused.get(); }
    void set_focused(const ComPtr<IEntityCNC>& entity) override;
    bool is_under_focused(const ComPtr<IEntityCNC>& entity) override;
    bool is_expanded(const ComPtr<IEntityCNC>& entity) override;
    void set_expanded(const ComPtr<IEntityCNC>& entity, bool value) override;
    // Element operations (element_operations.cpp).
    ComPtr<IGroupCNC> add_group() override;
    ComPtr<IDrillCNC> add_drill() override;
    ComPtr<IDrillCNC> add_drill(TViewFrom view, const float3& point) override;
    ComPtr<ILineCNC> add_cut() override;
    ComPtr<ILineCNC> add_cut(TViewFrom view, const float3& point) override;
    ComPtr<ILineCNC> add_cut(const ComPtr<IEntityCNC>& entity) override;
    ComPtr<IArcCNC> add_arc() override;
    ComPtr<IArcCNC> add_arc(const ComPtr<IEntityCNC>& entity) override;
    ComPtr<IBezierCNC> add_bezier() override;
    ComPtr<IBezierCNC> add_bezier(const ComPtr<IEntityCNC>& entity) override;
    ComPtr<IHelperCNC> add_helper() override;
    ComPtr<ISetupGroupCNC> add_setup_group() override;
    void delete_focused() override;
    void clone_focused() override;
    bool edit_focused() override;
    void delete_dimension() override;
    void toggle_export() override;
    // Mirroring (mirroring.cpp).
    void mirror_vertical() override { mirror(true); }
    void mirror_horizontal() override { mirror(false); }
    void mirror(bool vertical) override;
    void clear_generated() override;
    void rebuild_series() override;
    void refresh() override;

    // IUndoDataSource: the program XML without generated elements. A restore keeps what the
    // XML does not carry: the plate's size and offset and the flags that come from the host part.
    void save(TStream& stream) override;
    void restore(TStream& stream) override;

    // IProgramCNC_events
    void program_changed(const ComPtr<IProgramCNC>& program) override;

    // How every operation that changes the program runs: inside one update of the program,
    // then the refresh pass (unless the change touches only the dimension list) and one undo
    // snapshot. `change` returns false when there is nothing to record (a cancelled dialog).
    // The update is closed on every way out, so listeners hear one program_changed at most.
    void change_program(const std::function<bool()>& change, bool refresh_after = true);

    // The window layer's dialogs. Without them no dialog opens, so no add or edit is confirmed.
    void set_entity_dialogs(const ComPtr<IEntityDialogs>& dialogs) { _entity_dialogs = dialogs; }
    // Opens the dialog of the focused element and lets the element check the values it now
    // holds; true on OK, false also for an element that has no dialog.
    bool show_entity_dialog();

protected:
    bool get_interface(const GUID& iid, void** obj) override;
    // Unsubscribes from the program (telling listeners still attached that the focus is gone)
    // while references to the editor can still be handed out.
    void lastRelease() override;

private:
    template <class Raise>
    void raise(Raise&& raise_one);
    // Drops a focus on a generated element, which the refresh operations are about to replace.
    void drop_generated_focus();
    // The steps every add shares around its creation step: focus, dialog, then the new element
    // placed into the focused one (or its path) on OK, everything put back on Cancel. A path the
    // creation step continues is given so that Cancel can restore its members.
    ComPtr<IEntityCNC> add_new(const std::function<ComPtr<IEntityCNC>()>& create, bool with_dialog,
                               const ComPtr<IEntityCNC>& path = nullptr);
    // An add at the end of the path that is the entity or holds it; nil for any other entity.
    using PathMemberMaker = std::function<ComPtr<IEntityCNC>(const ComPtr<ISetupGroupCNC>&)>;
    ComPtr<IEntityCNC> add_to_path(const ComPtr<IEntityCNC>& entity, const PathMemberMaker& make);

    ComPtr<IUndoBuffer> _undo_buffer;
    ComPtr<IProgramCNC> _cnc;
    ComPtr<IEntityCNC> _focused;
    bool _undo_lock = false;  // a restore is running
    ComPtr<IEntityDialogs> _entity_dialogs;
    // Each snapshot copies the elements an edit left as they were from the one before.
    WrittenElements _written;
};

// A new editor holding a new empty program ("EMPTY", "ProgramNr0001", "Drills and cuts").
ComPtr<IEditorCNC> new_editor();
