#pragma once
// The one state of interactive dimensioning: the dimension being drawn or edited, what a drag
// does, and what lies under the pointer. It is made by the first paint of a viewer (bound to that
// viewer's editor) and dropped with the viewer; the viewer hands it presses, moves, releases and
// arrow keys (IDimensionInput).
//
// With mode X (horizontal dimensions) or mode Y (vertical ones) on, a press on a snap target (a
// snap point of a work or a top edge of the board) starts a new dimension, the drag moves its end
// and the release keeps it as one undo step. A press on a dimension's line or text moves the line
// sideways; on one of its ticks it ties that end anew.
//
// What was picked is kept as the picked object's tags (a counted reference to the element or
// dimension, and the tag value), never as a scene object: a repaint frees scene objects, the
// tags stay valid.
#include <optional>

#include "base/interfaced_object.h"
#include "base/vector_types.h"
#include "cnc/editor/dimension_tool_state.h"
#include "cnc/editor/editor_interfaces.h"
#include "cnc/view/dimension_input.h"

struct IDimensionStan : virtual IDimensionToolState {
    static constexpr GUID iid = make_guid("{5E2A9D41-3C7B-4F08-9A16-D7B0E4C25F83}");
    using Parent = IDimensionToolState;
    virtual TCoRobie get_co_robie() = 0;
    // Both stages at rest: no dimension is being drawn or dragged.
    virtual bool at_rest() = 0;
    // The tag value of what a press hit, -10 when nothing.
    virtual void record_press(float tag_value) = 0;
    // What lies under the pointer now (the viewer's last pick).
    virtual void set_pick_over(const TPickedTag& picked) = 0;
    // Forgets what was picked: the scene it was picked in is being rebuilt.
    virtual void forget_picks() = 0;
    virtual bool snap_dimension_line_visible() = 0;
    // Where the snap line stands, millimetres.
    virtual float2 line_help_xy() = 0;
    // The program was loaded anew: back at rest with nothing picked, no current dimension, and
    // the dimension list unchanged.
    virtual void reset() = 0;
    // A dimension is being drawn, or the snap line shows: the arrow keys are the dimensioning's.
    virtual bool wants_arrow_keys() = 0;
};

class TDimensionStan : public CInterfacedObject, public virtual IDimensionStan, public virtual IDimensionInput {
public:
    explicit TDimensionStan(const ComPtr<IEditorCNC>& editor) : Feditor(editor) {}

    ComPtr<IDimensionCNC> dim_current() override { return _dim_current; }
    void set_dim_current(const ComPtr<IDimensionCNC>& dimension) override { _dim_current = dimension; }
    TCoRobie get_co_robie() override { return co_robie; }
    bool at_rest() override { return etap_wymiarowania == se_end && etap_ciagniecia == se_end; }
    void record_press(float tag_value) override { __klikniety_gl_object_tag_float__ = tag_value; }
    void set_pick_over(const TPickedTag& picked) override { pick_over_gl = picked; }
    void forget_picks() override;
    bool snap_dimension_line_visible() override;
    float2 line_help_xy() override;
    void reset() override;
    bool wants_arrow_keys() override;

    void mouse_down(TViewerFrame& viewer, const TPickedTag& picked) override;
    void mouse_move(TViewerFrame& viewer, const TPickedTag& picked, const float3& pointer,
                    unsigned held_arrows) override;
    void mouse_up(TViewerFrame& viewer) override;
    void key_down(TViewerFrame& viewer, int key, unsigned held_arrows) override;

    // Ties the start of the current dimension to the snap target under the pointer.
    void set_start();
    // Moves the end of a new dimension, or the dragged part of an edited one, to the pointer.
    void set_koniec();

    bool jestem_nad_pracami_or_edgem();
    bool over_work_point();
    bool over_board_edge();
    bool over_dimension();
    // 0 nothing, 1 the line or text, 2 the start tick, 3 the end tick of the dimension pressed on.
    int clicked_part();
    ComPtr<IInterface> picked_entity();
    TDimensionContact pick_contact(const ComPtr<IInterface>& entity);

    ComPtr<IEditorCNC> Feditor;
    TDimensionContact Ftag_dimension_contact = dc_none;
    float __klikniety_gl_object_tag_float__ = -10;
    int32_t v_key = 0;
    float3 mouse_pos;
    TStartEnd etap_wymiarowania = se_end;
    TStartEnd etap_ciagniecia = se_end;
    TPickedTag pick_start;
    TPickedTag pick_koniec;
    TPickedTag pick_over_gl;
    TCoRobie co_robie = cr_nowy;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    // Ties one end to the snap target or the free point under the pointer. For a work point or a
    // free point the line is moved through it and the point is returned; for a board edge the
    // line stays and nothing is returned.
    std::optional<float2> tie_to_pointer(IDimensionTieCNC& tie, bool editing);
    ComPtr<IDimensionsCNC> dimensions();

    ComPtr<IDimensionCNC> _dim_current;
};

// The state as the painter and the viewer use it; nil while no viewer has painted.
ComPtr<IDimensionStan> dimension_state();
