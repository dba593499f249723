#pragma once
// The editing controller of one CNC program and the events it raises to the windows that show
// the program. Headless: an export or a works regeneration uses an editor only as the owner of
// the program object it reads a panel into.
#include "base/undo_buffer.h"
#include "cnc/model/cnc_interfaces.h"

struct IEditorCNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{36DF6421-1C25-4EEC-99D1-B06F9E452795}");
    using Parent = IInterface;

    virtual ComPtr<IUndoBuffer> undo_buffer() = 0;
    virtual ComPtr<IProgramCNC> cnc() = 0;
    // Another program empties the undo buffer and drops the focus; the same one changes nothing.
    virtual void set_cnc(const ComPtr<IProgramCNC>& program) = 0;
    // Also makes the focused work's tool size the calculator's "_TOOL_DIMENSION_" (and removes
    // the variable when no work is focused), so that what a window evaluates next belongs to it.
    virtual ComPtr<IEntityCNC> focused() = 0;
    // The focused element, the calculator left alone: for a caller that only compares it.
    virtual IEntityCNC* focused_as_is() = 0;
    // Expands every ancestor of the element, then raises focus_changed.
    virtual void set_focused(const ComPtr<IEntityCNC>& entity) = 0;
    // The element or one of its ancestors is focused.
    virtual bool is_under_focused(const ComPtr<IEntityCNC>& entity) = 0;
    virtual bool is_expanded(const ComPtr<IEntityCNC>& entity) = 0;
    virtual void set_expanded(const ComPtr<IEntityCNC>& entity, bool value) = 0;

    // The operations below change the program, each inside one update of the program, and record
    // one undo step unless cancelled. An add returns the new element, nil when its dialog was
    // cancelled; a plain add puts it inside the focused element (at the root without one).
    virtual ComPtr<IGroupCNC> add_group() = 0;
    virtual ComPtr<IDrillCNC> add_drill() = 0;
    // On the face seen from the view, at the point's whole millimetres.
    virtual ComPtr<IDrillCNC> add_drill(TViewFrom view, const float3& point) = 0;
    virtual ComPtr<ILineCNC> add_cut() = 0;
    virtual ComPtr<ILineCNC> add_cut(TViewFrom view, const float3& point) = 0;
    // Continues the path that is the entity or the entity's parent; nil for any other entity.
    virtual ComPtr<ILineCNC> add_cut(const ComPtr<IEntityCNC>& entity) = 0;
    virtual ComPtr<IArcCNC> add_arc() = 0;
    virtual ComPtr<IArcCNC> add_arc(const ComPtr<IEntityCNC>& entity) = 0;
    virtual ComPtr<IBezierCNC> add_bezier() = 0;
    virtual ComPtr<IBezierCNC> add_bezier(const ComPtr<IEntityCNC>& entity) = 0;
    virtual ComPtr<IHelperCNC> add_helper() = 0;
    virtual ComPtr<ISetupGroupCNC> add_setup_group() = 0;
    // A deleted member of a path hands its start to the member after it.
    virtual void delete_focused() = 0;
    // A copy of the focused element at the end of the program root (an outline group as a path).
    virtual void clone_focused() = 0;
    // Opens the focused element's dialog; true on OK. Cancel puts back what the dialog changed.
    virtual bool edit_focused() = 0;
    virtual void mirror_vertical() = 0;
    virtual void mirror_horizontal() = 0;
    // Removes the dimension the interactive dimensioning is editing.
    virtual void delete_dimension() = 0;
    // Mirrors the focused element, or the whole program when nothing is focused, across the
    // panel's middle: vertical mirrors x, horizontal y. Expressions are wrapped, never computed.
    virtual void mirror(bool vertical) = 0;
    // Flips the focused element's export flag and gives its contents the same value.
    virtual void toggle_export() = 0;

    // The three refresh operations take no snapshot; they drop a generated focus silently.
    virtual void clear_generated() = 0;
    virtual void rebuild_series() = 0;
    virtual void refresh() = 0;
};

struct IEditorCNC_events : virtual IInterface {
    static constexpr GUID iid = make_guid("{C39233AE-B6EA-4905-885F-A9331324ED3B}");
    using Parent = IInterface;
    virtual void program_changed(const ComPtr<IEditorCNC>& editor) = 0;
    virtual void focus_changed(const ComPtr<IEditorCNC>& editor) = 0;
    virtual void expanded_changed(const ComPtr<IEditorCNC>& editor, const ComPtr<IEntityCNC>& entity) = 0;
    // Raised by nobody; listeners implement it as doing nothing.
    virtual void reserved_event() = 0;
};
