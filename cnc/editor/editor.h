#pragma once
// The editing controller: the program being edited, the focused element, an undo buffer of
// program snapshots and the link to the listeners that show the program.
#include <functional>

#include "base/interfaced_object.h"
#include "cnc/editor/editor_interfaces.h"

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
    void set_focused(const ComPtr<IEntityCNC>& entity) override;
    bool is_under_focused(const ComPtr<IEntityCNC>& entity) override;
    bool is_expanded(const ComPtr<IEntityCNC>& entity) override;
    void set_expanded(const ComPtr<IEntityCNC>& entity, bool value) override;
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

    ComPtr<IUndoBuffer> _undo_buffer;
    ComPtr<IProgramCNC> _cnc;
    ComPtr<IEntityCNC> _focused;
    bool _undo_lock = false;  // a restore is running
};

// A new editor holding a new empty program ("EMPTY", "ProgramNr0001", "Drills and cuts").
ComPtr<IEditorCNC> new_editor();
