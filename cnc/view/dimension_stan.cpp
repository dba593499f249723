/*
 * Answers the dimensioning state's questions about what lies under the pointer and where the snap
 * line goes, all read from the last pick, pick_over_gl. Tag values from 1 up to 100 are snap
 * contacts on a work or on the plate, and 100 up to 200 are parts of a dimension. over_work_point
 * and over_board_edge also store the contact they found in Ftag_dimension_contact, which
 * pick_contact reads, so pick_contact needs one of them called first. line_help_xy and
 * snap_dimension_line_visible weigh these tests against the X and Y modes and the current
 * dimension.
 */
#include "cnc/view/dimension_stan.h"

#include "cnc/config/config.h"
#include "cnc/model/dimension_geometry.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/mouse_phase.h"

namespace {

// The range is half-open, so a tag of 100 counts as a dimension part and never as a snap contact.
bool in_tag_range(float value, float low, float high) { return value >= low && value < high; }

}  // namespace

bool TDimensionStan::get_interface(const GUID& iid, void** obj) {
    return answer<IDimensionStan>(this, iid, obj) || answer<IDimensionInput>(this, iid, obj) ||
           CInterfacedObject::get_interface(iid, obj);
}

void TDimensionStan::forget_picks() {
    pick_start = {};
    pick_koniec = {};
    pick_over_gl = {};
}

// Unlike forget_picks, this keeps pick_over_gl; clearing the changed flag means the next mouse_up
// takes no undo snapshot of the replaced list.
void TDimensionStan::reset() {
    pick_start = {};
    pick_koniec = {};
    _dim_current = nullptr;
    etap_wymiarowania = se_end;
    etap_ciagniecia = se_end;
    Feditor->cnc()->get_dimensions()->set_is_changed(false);
}

bool TDimensionStan::wants_arrow_keys() { return etap_wymiarowania == se_start || snap_dimension_line_visible(); }

bool TDimensionStan::over_work_point() {
    // The contact is cleared first, so a miss leaves no stale contact for pick_contact.
    Ftag_dimension_contact = dc_none;
    if (!pick_over_gl.present || !in_tag_range(pick_over_gl.value, 1, 100) || !supports<ILeafCNC>(pick_over_gl.entity))
        return false;
    Ftag_dimension_contact = tag_to_dimension_contact(pick_over_gl.value);
    return true;
}

bool TDimensionStan::over_board_edge() {
    Ftag_dimension_contact = dc_none;
    // A work point under the pointer outranks the board edge.
    if (over_work_point()) return false;
    Ftag_dimension_contact = dc_none;
    if (!pick_over_gl.present || !in_tag_range(pick_over_gl.value, 1, 100) || !supports<IPlateCNC>(pick_over_gl.entity))
        return false;
    const TDimensionContact k = tag_to_dimension_contact(pick_over_gl.value);
    Ftag_dimension_contact = k;
    // Mode X drops the edges running along x, because they give no x position; mode Y drops the
    // edges along y.
    const bool along_y_edge = k == dc_start || k == dc_koniec;  // the edges x = 0 and x = L
    const bool along_x_edge = k == dc_down || k == dc_top;
    const ComPtr<IConfigCNC> config = GetConfig();
    bool result = true;
    if (config->get_dimensioning_mode_X() && along_x_edge) result = false;
    if (config->get_dimensioning_mode_Y() && along_y_edge) result = false;
    // The current dimension's direction overrides the modes both ways: with mode X on and a
    // vertical current dimension, a dc_down edge is first refused and then admitted again.
    if (_dim_current) {
        const bool horizontal = _dim_current->get_horizontal();
        if ((horizontal && along_x_edge) || (!horizontal && along_y_edge)) result = false;
        if ((horizontal && along_y_edge) || (!horizontal && along_x_edge)) result = true;
    }
    return result;
}

bool TDimensionStan::over_dimension() {
    return pick_over_gl.present && in_tag_range(pick_over_gl.value, 100, 200) &&
           supports<IDimensionCNC>(pick_over_gl.entity);
}

bool TDimensionStan::jestem_nad_pracami_or_edgem() { return over_work_point() || over_board_edge(); }

// This reads the tag stored by record_press, and only while mouse_down has kept a pick in
// pick_koniec. Tags 100, 101 and 102 map to 1, 2 and 3; any other tag gives 0.
int TDimensionStan::clicked_part() {
    if (!pick_koniec.present) return 0;
    const float t = __klikniety_gl_object_tag_float__;
    return t == 100 ? 1 : t == 101 ? 2 : t == 102 ? 3 : 0;
}

ComPtr<IInterface> TDimensionStan::picked_entity() {
    if (!pick_over_gl.present) return nullptr;
    if (over_work_point()) return pick_over_gl.entity;
    if (over_board_edge()) return Feditor->cnc()->get_plate();
    // For a dimension under the pointer this returns the current dimension, not
    // pick_over_gl.entity.
    if (over_dimension()) return _dim_current;
    return nullptr;
}

TDimensionContact TDimensionStan::pick_contact(const ComPtr<IInterface>& entity) {
    TDimensionContact contact = Ftag_dimension_contact;
    // On a drilling, v_key picks the contact: left (37) or down (40) gives dc_start, right (39) or
    // up (38) gives dc_koniec, and anything else gives dc_drill.
    if (supports<IDrillCNC>(entity))
        contact = v_key == 37 || v_key == 40 ? dc_start : v_key == 39 || v_key == 38 ? dc_koniec : dc_drill;
    // On a mirrored part the plate's start and end contacts swap.
    if (supports<IPlateCNC>(entity) && part_mirrored) {
        if (contact == dc_start)
            contact = dc_koniec;
        else if (contact == dc_koniec)
            contact = dc_start;
    }
    return contact;
}

float2 TDimensionStan::line_help_xy() {
    // (-10, -10) is returned when no snap target lies under the pointer.
    float2 r(-10, -10);
    if (!jestem_nad_pracami_or_edgem()) return r;
    const ComPtr<IConfigCNC> config = GetConfig();
    const ComPtr<IInterface> e = pick_over_gl.entity;
    const TDimensionContact contact = pick_contact(e);
    const float3 s = contact_point(e.get(), contact, config->get_dimensioning_mode_X());
    if (!_dim_current) {
        // Only the measured coordinate is kept: a contact at (120, 40) gives (120, 0) for mode X.
        r = config->get_dimensioning_mode_X() ? float2(s.x, 0) : float2(0, s.y);
    } else {
        const bool horizontal = _dim_current->get_horizontal();
        const float3 s2 = contact_point(e.get(), contact, horizontal);
        r = horizontal ? float2(s2.x, 0) : float2(0, s2.y);
    }
    // While the button is up and a new dimension is next, the modes win; with both modes on, Y is
    // checked last and decides.
    if (mouse_phase == mouse_released && co_robie == cr_nowy) {
        if (config->get_dimensioning_mode_X()) r = float2(s.x, 0);
        if (config->get_dimensioning_mode_Y()) r = float2(0, s.y);
    }
    return r;
}

bool TDimensionStan::snap_dimension_line_visible() {
    const ComPtr<IConfigCNC> config = GetConfig();
    if (!config->get_paint_dimensions()) return false;
    bool over = jestem_nad_pracami_or_edgem();
    bool visible = over;
    // Without a mode, the line shows only while a tick is being dragged (part 2 or 3); a press on
    // the line or text (part 1) also counts as not over a target.
    switch (clicked_part()) {
        case 0: visible = false; break;
        case 1: visible = over = false; break;
        default: break;
    }
    if (_dim_current && mouse_phase == mouse_released) visible = false;
    // With a mode on, the line shows exactly when the pointer is over a target, whatever the
    // press.
    if (config->get_dimensioning_mode_X() || config->get_dimensioning_mode_Y()) visible = over;
    return visible;
}

ComPtr<IDimensionStan> dimension_state() { return query<IDimensionStan>(dimension_stan); }
