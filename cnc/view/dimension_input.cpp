// The pointer and arrow-key steps of interactive dimensioning, and the ties they set.
#include <cmath>

#include "base/update_lock.h"
#include "cnc/config/config.h"
#include "cnc/model/dimension_geometry.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/mouse_phase.h"
#include "cnc/view/viewer_frame.h"
#include "cnc/view/virtual_keys.h"

namespace {

bool held(unsigned arrows, int key) { return (arrows >> (key - key_left)) & 1u; }

// The arrow key that picks a drilling's rim while the pointer moves: the last held in the order
// left, right, down, up; on a mirrored part left and right exchange and outrank up and down.
int32_t key_while_moving(unsigned arrows) {
    int32_t key = -1;
    for (int k : {key_left, key_right, key_down, key_up})
        if (held(arrows, k)) key = k;
    if (part_mirrored) {
        if (held(arrows, key_left)) key = key_right;
        if (held(arrows, key_right)) key = key_left;
    }
    return key;
}

// The arrow key that counts for a dimension measuring along x (horizontal) or y: the pressed key
// while a key of that axis is held, else none.
int32_t key_for_axis(bool horizontal, int pressed, unsigned arrows) {
    if (!horizontal) return held(arrows, key_down) || held(arrows, key_up) ? pressed : -1;
    if (part_mirrored) return held(arrows, key_left) ? key_right : held(arrows, key_right) ? key_left : -1;
    return held(arrows, key_left) || held(arrows, key_right) ? pressed : -1;
}

bool finite(const float3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// An end that holds a point: neither bound nor waiting for an element by its id.
bool is_free(IDimensionTieCNC& tie) { return !tie.get_entity() && tie.get_entity_id().empty(); }

}  // namespace

ComPtr<IDimensionsCNC> TDimensionStan::dimensions() { return Feditor->cnc()->get_dimensions(); }

void TDimensionStan::set_start() {
    if (!_dim_current) return;
    const ComPtr<IDimensionTieCNC> start = _dim_current->get_start();
    if (over_work_point()) {
        const ComPtr<IInterface> work = picked_entity();
        start->tie_to_entity(work, pick_contact(work));
    } else if (over_board_edge()) {
        start->tie_to_entity(Feditor->cnc()->get_plate(), to_working_contact(Ftag_dimension_contact));
    } else {
        return;
    }
    dimensions()->set_is_changed(true);
}

std::optional<float2> TDimensionStan::tie_to_pointer(IDimensionTieCNC& tie, bool editing) {
    const double T = plate_size.z;
    const float3 free_point(mouse_pos.x, mouse_pos.y, T);
    if (over_work_point()) {
        const ComPtr<IInterface> work = picked_entity();
        const TDimensionContact contact = pick_contact(work);
        tie.tie_to_entity(work, contact);
        // While editing, the line stays where the work is snapped, whichever rim the keys chose.
        float3 q = contact_point(work.get(), editing ? Ftag_dimension_contact : contact, _dim_current->get_horizontal());
        if (!finite(q)) q = free_point;
        _dim_current->set_offset(float3(q.x, q.y, T));
        return float2(q.x, q.y);
    }
    if (over_board_edge()) {
        tie.tie_to_entity(Feditor->cnc()->get_plate(), to_working_contact(Ftag_dimension_contact));
        return std::nullopt;
    }
    tie.tie_to_value(free_point);
    _dim_current->set_offset(free_point);
    return float2(free_point.x, free_point.y);
}

void TDimensionStan::set_koniec() {
    if (!_dim_current) return;
    const ComPtr<IDimensionTieCNC> start = _dim_current->get_start();
    const ComPtr<IDimensionTieCNC> koniec = _dim_current->get_koniec();
    if (co_robie == cr_nowy) {
        tie_to_pointer(*koniec, false);
        dimensions()->set_is_changed(true);
        return;
    }
    const bool h = _dim_current->get_horizontal();
    const double T = plate_size.z;
    const float3 sv = start->get_value(), kv = koniec->get_value();
    // A free end follows the line onto its new place across the measured axis.
    const auto follow = [&](IDimensionTieCNC& tie, const float3& v, const float2& line) {
        if (is_free(tie)) tie.tie_to_value(h ? float3(v.x, line.y, T) : float3(line.x, v.y, T));
    };
    switch (clicked_part()) {
        case 1: {
            const float2 line(mouse_pos.x, mouse_pos.y);
            _dim_current->set_offset(float3(mouse_pos.x, mouse_pos.y, T));
            if (is_free(*start)) start->tie_to_value(h ? float3(sv.x, line.y, sv.z) : float3(line.x, sv.y, sv.z));
            if (is_free(*koniec)) koniec->tie_to_value(h ? float3(kv.x, line.y, kv.z) : float3(line.x, kv.y, kv.z));
            break;
        }
        case 2:
            if (const std::optional<float2> line = tie_to_pointer(*start, true)) follow(*koniec, kv, *line);
            break;
        case 3:
            if (const std::optional<float2> line = tie_to_pointer(*koniec, true)) follow(*start, sv, *line);
            break;
        default:
            return;
    }
    dimensions()->set_is_changed(true);
}

void TDimensionStan::mouse_down(TViewerFrame& viewer, const TPickedTag& picked) {
    if (etap_wymiarowania != se_end || !picked.present) {
        _dim_current = nullptr;
        return;
    }
    const ComPtr<IDimensionCNC> pressed = query<IDimensionCNC>(picked.entity);
    // A press elsewhere keeps the current dimension: it stays drawn as current, and Delete or a
    // drag from a snap point acts on it.
    // Before the picks are kept: the focus change repaints the works, which forgets them.
    if (pressed) Feditor->set_focused(nullptr);
    pick_start = pick_over_gl = pick_koniec = picked;
    if (jestem_nad_pracami_or_edgem()) {
        etap_wymiarowania = se_start;
        etap_ciagniecia = se_end;
        const ComPtr<IConfigCNC> config = GetConfig();
        if (config->get_dimensioning_mode_X() || config->get_dimensioning_mode_Y()) {
            co_robie = cr_nowy;
            _dim_current = dimensions()->new_dimension();
            _dim_current->set_horizontal(config->get_dimensioning_mode_X());
            set_start();
            etap_ciagniecia = se_start;
        }
    }
    if (pressed) {
        _dim_current = pressed;
        co_robie = cr_edytuje;
        etap_ciagniecia = se_start;
        viewer.refresh_opengl_view_dimensions();
    }
}

void TDimensionStan::mouse_move(TViewerFrame& viewer, const TPickedTag& picked, const float3& pointer,
                                unsigned held_arrows) {
    pick_over_gl = picked;
    mouse_pos = pointer;
    v_key = key_while_moving(held_arrows);
    scene::Polyline& snap_line = viewer.view_scene().snap_dimension_line;
    const bool was_visible = snap_line.visible;
    const scene::Vec3 was_at = snap_line.position, was_end = snap_line.nodes.back();
    if (jestem_nad_pracami_or_edgem()) {
        if (mouse_phase == mouse_released && co_robie == cr_nowy) viewer.view_scene().painter().prepare_snap_line();
        snap_line.visible = snap_dimension_line_visible();
        if (snap_line.visible) {
            const float2 at = line_help_xy();
            snap_line.position.x = at.x / 1000;
            snap_line.position.y = at.y / 1000;
        }
    } else {
        snap_line.visible = false;
    }
    // Without a current dimension (no mode, or a press away from dimensions) a drag changes nothing.
    if (mouse_phase == mouse_dragging && _dim_current && (etap_wymiarowania == se_start || co_robie == cr_edytuje)) {
        set_koniec();
        viewer.refresh_opengl_view_dimensions();
    }
    if (mouse_phase == mouse_dragging) snap_line.visible = snap_dimension_line_visible();
    // Hovering redraws the view only when the snap line shows something new.
    if (snap_line.visible != was_visible ||
        (snap_line.visible && (snap_line.position != was_at || snap_line.nodes.back() != was_end)))
        viewer.view_scene().scene.changed();
}

void TDimensionStan::mouse_up(TViewerFrame& viewer) {
    const ComPtr<IDimensionsCNC> list = dimensions();
    if (etap_wymiarowania == se_end || etap_ciagniecia == se_start) {
        pick_start = {};
        pick_koniec = {};
    }
    etap_wymiarowania = etap_ciagniecia = se_end;
    viewer.refresh_opengl_view_dimensions();
    // Every drag that changed the dimensions is one undo step, also the drag of the current
    // dimension's end from a snap target without a mode: left unrecorded, closing the window
    // would not count the program as changed.
    if (list->get_is_changed()) {
        const ComPtr<IProgramCNC> program = Feditor->cnc();
        UpdateScope update(program.get());
        const ComPtr<IUndoBuffer> undo = Feditor->undo_buffer();
        undo->set_modified(true);
        undo->snapshot(true);
    }
    list->set_is_changed(false);
    co_robie = cr_nowy;
}

void TDimensionStan::key_down(TViewerFrame& viewer, int key, unsigned held_arrows) {
    const bool moving = mouse_phase == mouse_dragging;
    if (co_robie == cr_edytuje) {
        if (!moving || etap_wymiarowania != se_end || etap_ciagniecia != se_start) return;
        v_key = key_for_axis(!_dim_current || _dim_current->get_horizontal(), key, held_arrows);
        set_koniec();
    } else if (_dim_current) {
        if (mouse_phase == mouse_released && at_rest()) {
            v_key = key_for_axis(true, key, held_arrows);
        } else if (moving && etap_wymiarowania == se_start && etap_ciagniecia == se_start) {
            v_key = key_for_axis(_dim_current->get_horizontal(), key, held_arrows);
            set_koniec();
        } else {
            return;
        }
    } else {
        if (!at_rest()) return;
        const ComPtr<IConfigCNC> config = GetConfig();
        if (config->get_dimensioning_mode_X()) v_key = key_for_axis(true, key, held_arrows);
        if (config->get_dimensioning_mode_Y()) v_key = key_for_axis(false, key, held_arrows);
    }
    viewer.refresh_opengl_view_dimensions();
}
