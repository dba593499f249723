/*
 * Hosts the scene's view widget with a status line below it, and routes the widget's events
 * through eventFilter and viewer_event to the gl_viewer_* handlers. A press records position and
 * state, and moves pick what lies under the pointer, update the status line and drag the camera or
 * feed dimensioning. A release ends the press; a left release with no drag in between focuses by
 * the click rule first. Each camera change is saved back through saveCamToTempCams before the
 * scene is marked changed. Settings changes arrive through the _events listener and repaint the
 * whole frame.
 */
#include "cnc/view/viewer_frame.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "base/event_registry.h"
#include "cnc/config/config.h"
#include "cnc/model/millimetres.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/dimension_input.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/element_rules.h"
#include "base/ui/guarded_handler.h"
#include "cnc/view/mouse_phase.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/status_line.h"
#include "cnc/view/virtual_keys.h"
#include "platform/scene/qt/scene_view_widget.h"

namespace {

constexpr const char* config_link = "config -> TViewerFrame";

// True only when exactly that one button is held and none of Shift, Ctrl or Alt; other modifiers
// are not looked at.
bool only(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    return buttons == button && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

ComPtr<IEntityCNC> entity_of(const scene::PickHit& hit) {
    return hit ? query<IEntityCNC>(tag_entity_of(*hit.object)) : nullptr;
}

}  // namespace

// Mouse tracking lets moves without a button reach the filter, so picking and the status line
// follow the pointer at all times.
TViewerFrame::TViewerFrame(QWidget* parent)
    : TBaseEditFrame(parent), _events(make_object<FrameEvents>()), _held_arrows(new HeldArrowKeys(this)) {
    setObjectName("TViewerFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _viewer = scene::create_scene_view(_scene, this);
    _viewer->setObjectName("viewer");
    _viewer->setMouseTracking(true);
    _viewer->setFocusPolicy(Qt::StrongFocus);
    _viewer->installEventFilter(this);
    layout->addWidget(_viewer, 1);
    _PaGlInfo = new QWidget(this);
    _PaGlInfo->setObjectName("PaGlInfo");
    _PaGlInfo->setFixedHeight(17);
    auto* info_layout = new QVBoxLayout(_PaGlInfo);
    info_layout->setContentsMargins(2, 0, 2, 0);
    _LaGlInfo = new QLabel(_PaGlInfo);
    _LaGlInfo->setObjectName("_LaGlInfo");
    QFont font("Segoe UI Semibold");
    font.setBold(true);
    font.setPixelSize(12);
    _LaGlInfo->setFont(font);
    info_layout->addWidget(_LaGlInfo, 0, Qt::AlignTop);
    layout->addWidget(_PaGlInfo);

    _scene.scene.on_changed = [this] { _viewer->update(); };
    _events->on_config_changed = [this] { config_changed(); };
    _config = GetConfig();
    ConnectEventTarget(_config.get(), static_cast<IConfigCNC_events*>(_events.get()), config_link);
}

// The config is disconnected before the listener's handlers are cleared, so no settings event
// reaches a frame being destroyed.
TViewerFrame::~TViewerFrame() {
    // Each opening of the view gets a dimensioning state of its own.
    dimension_stan = nullptr;
    DisconnectEventTarget(_config.get(), static_cast<IConfigCNC_events*>(_events.get()));
    set_editor(nullptr);
    _events->clear();
}

void TViewerFrame::fill_frame() {
    refresh_opengl_view();
    refresh_opengl_view_dimensions();
}

void TViewerFrame::refresh_opengl_view() {
    if (!editor()) return;
    // No pick here: the dimension layer may still show dimensions that are gone, and its tags
    // do not hold them. The dimension layer's repaint, which follows, picks again.
    _scene.refresh_opengl_view(editor());
}

void TViewerFrame::refresh_opengl_view_dimensions() {
    if (!editor()) return;
    _scene.refresh_opengl_view_dimensions(editor());
    repick();
}

void TViewerFrame::config_changed() {
    // A dimension not drawn is not chosen: Delete must not remove one the user cannot see.
    if (!_config->get_paint_dimensions())
        if (const ComPtr<IDimensionStan> state = dimension_state()) state->set_dim_current(nullptr);
    fill_frame();
    if (!editor()) return;
    _scene.show_view(_config->get_view_from(), editor()->cnc());
    repick();
}

void TViewerFrame::saveCamToTempCams(const ComPtr<IConfigCNC>& config, const scene::Camera& source) {
    if (!editor()) return;
    _scene.camera = source;
    _scene.save_camera(config->get_view_from(), *editor()->cnc());
}

scene::Viewport TViewerFrame::viewport() const {
    // Never zero in either direction, even while the widget has no size.
    return {std::max(1, _viewer->width()), std::max(1, _viewer->height())};
}

// The half pixel picks at the centre of the pixel under the pointer.
scene::PickHit TViewerFrame::pick_at(QPoint at) { return _scene.pick(viewport(), at.x() + 0.5, at.y() + 0.5); }

// With the pointer outside the view nothing counts as picked, even if the scene still has
// something at the last position.
void TViewerFrame::repick() { _picked = _pointer_inside ? entity_of(pick_at(_mouse)) : nullptr; }

void TViewerFrame::update_pointer_position(QPoint at) {
    const scene::Vec3 world = _scene.camera.screen_to_world(viewport(), at.x() + 0.5, at.y() + 0.5, {});
    // The world point is in metres; each axis goes to millimetres with one decimal, the form the
    // status line shows.
    Mouse_World_Pos = float3(m_to_mm_by_format(world.x, "0.0"), m_to_mm_by_format(world.y, "0.0"),
                             m_to_mm_by_format(world.z, "0.0"));
    _LaGlInfo->setText(QString::fromStdString(viewer_status_text(_config->get_view_from(), Mouse_World_Pos, plate_size)));
}

void TViewerFrame::gl_viewer_mouse_down([[maybe_unused]] Qt::MouseButton button, QPoint at) {
    // Qt keeps sending the pointer's moves to the view while any button is held.
    const scene::PickHit hit = pick_at(at);
    mouse_phase = mouse_pressed;
    _stolen = false;
    _captured = true;
    _mouse = at;
    _pointer_inside = true;
    const ComPtr<IDimensionStan> state = dimension_state();
    if (!state) return;
    // A press on empty space is recorded with the tag -10.
    state->record_press(hit ? hit.object->tag_value : -10);
    if (!_config->get_paint_dimensions()) return;
    if (const auto input = query<IDimensionInput>(state)) input->mouse_down(*this, picked_tag(hit));
}

void TViewerFrame::gl_viewer_mouse_move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at) {
    // A press whose release never came (a dialog opened by the press took it) is over: a move
    // without a button is no drag.
    if (_captured && buttons == Qt::NoButton) gl_viewer_mouse_up(Qt::NoButton, at);
    // The cursor is reset on every move and set again only while the pointer is over a dimension's
    // line or end in the front view with dimensions shown.
    _viewer->unsetCursor();
    // The first move after a press, even without a change of position, makes it a drag, and
    // gl_viewer_click then ignores the release.
    if (mouse_phase == mouse_pressed) mouse_phase = mouse_dragging;
    _pointer_inside = true;
    const scene::PickHit hit = pick_at(at);
    _picked = entity_of(hit);
    const TViewFrom view = _config->get_view_from();
    if (hit && _config->get_paint_dimensions() && view == vFront) {
        if (const auto dimension = query<IDimensionCNC>(tag_entity_of(*hit.object))) {
            const float tag = hit.object->tag_value;
            if (tag == tag_dimension_line)
                _viewer->setCursor(dimension->get_horizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
            else if (tag == tag_dimension_start || tag == tag_dimension_end)
                _viewer->setCursor(Qt::SizeAllCursor);
        }
    }
    // Only a press begun with a single press (not a double click) drags, and only when the pointer
    // moved since the last event.
    if (_captured && _drag_from_press && at != _mouse) drag(buttons, modifiers, at);
    // The world position is updated before dimensioning reads Mouse_World_Pos below.
    update_pointer_position(at);
    const ComPtr<IDimensionStan> state = dimension_state();
    if (view == vFront && _config->get_paint_dimensions() && state)
        if (const auto input = query<IDimensionInput>(state))
            input->mouse_move(*this, picked_tag(hit), Mouse_World_Pos, _held_arrows->bits());
    // Stored last, so drag measures the step from the previous event's position.
    _mouse = at;
}

void TViewerFrame::drag(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at) {
    // Moving the pointer up gives a positive dy, which rotates, or zooms in.
    const double dy = _mouse.y() - at.y();
    const double dx = _mouse.x() - at.x();
    // A right-button drag without modifiers marks the press as used, so its release opens no
    // context menu.
    if (buttons == Qt::RightButton && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0)
        _stolen = true;
    scene::Camera& camera = _scene.camera;
    const bool rotate_or_pan = only(buttons, modifiers, Qt::LeftButton) || only(buttons, modifiers, Qt::MiddleButton);
    if (_config->get_view_from() == vPerspective) {
        _scene.plate.pickable = false;
        if (rotate_or_pan) {
            camera.move_around_target(dy, dx);
            // All three cameras turn by the same amounts, so the gizmo keeps pace with the view.
            _scene.camera_arrows.move_around_target(dy, dx);
            _scene.camTemp_per_arrow.move_around_target(dy, dx);
            _scene.gizmo_changed();
        } else {
            // Example: dy = 10 multiplies the distance to the target by 0.9.
            camera.adjust_distance_to_target(1 - dy / 100);
        }
    } else {
        const ComPtr<IDimensionStan> state = dimension_state();
        // While a dimension is being handled the drag belongs to it and the camera stays put.
        if (state && !state->at_rest()) return;
        if (rotate_or_pan) {
            // The point grabbed stays under the pointer.
            const scene::Vec3 a = camera.screen_to_world(viewport(), at.x(), at.y(), camera.position);
            const scene::Vec3 b = camera.screen_to_world(viewport(), _mouse.x(), _mouse.y(), camera.position);
            camera.position = camera.position - (a - b);
        } else {
            // Example: dy = 20 adds 0.1 to the scale; the scale never drops below 0.05.
            camera.scene_scale = std::max(0.05, camera.scene_scale + dy / 200);
        }
    }
    saveCamToTempCams(_config, camera);
    _scene.scene.changed();
}

void TViewerFrame::gl_viewer_mouse_up(Qt::MouseButton button, QPoint at) {
    mouse_phase = mouse_released;
    _captured = false;
    // The menu opens only for a right release after no right-only drag, and only when a menu was
    // given.
    if (button == Qt::RightButton && !_stolen && _context_menu) _context_menu->popup(_viewer->mapToGlobal(at));
    if (const ComPtr<IDimensionStan> state = dimension_state())
        if (const auto input = query<IDimensionInput>(state)) input->mouse_up(*this);
}

void TViewerFrame::gl_viewer_click(Qt::KeyboardModifiers modifiers) {
    // A drag, a missing editor, or a click on the plate changes no focus.
    if (!editor() || mouse_phase == mouse_dragging || supports<IPlateCNC>(_picked)) return;
    if (!_picked) {
        editor()->set_focused(nullptr);
        return;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    const ComPtr<IEntityCNC> focused = editor()->focused();
    // A click inside the focused group keeps the group.
    if (!ctrl && _picked->is_within(focused)) return;
    ComPtr<IEntityCNC> picked = _picked;
    // Climbs to the group just below the owner. Example: owner O, group G holding S holding line
    // L. A click on L focuses G; a Ctrl click on L then stops below G and focuses S.
    for (ComPtr<IEntityCNC> parent = picked->get_parent(); parent && !same_entity(parent, picked->get_owner());
         parent = picked->get_parent()) {
        if (ctrl && same_entity(parent, focused)) break;
        picked = parent;
    }
    editor()->set_focused(picked);
}

void TViewerFrame::gl_viewer_dblclick() {
    if (!editor()) return;
    // Picked again at the last stored position, because the double click arrives before its press
    // is handled.
    _picked = entity_of(pick_at(_mouse));
    if (!supports<ILeafCNC>(_picked)) return;
    // The current dimension is dropped, so a following Delete cannot remove a dimension while the
    // dialog edits the element.
    if (const ComPtr<IDimensionStan> state = dimension_state()) state->set_dim_current(nullptr);
    // The focused element: the double click's first click chose it.
    editor()->edit_focused();
}

void TViewerFrame::gl_viewer_mouse_leave() {
    _picked = nullptr;
    _pointer_inside = false;
}

void TViewerFrame::gl_viewer_mouse_wheel(int delta) {
    scene::Camera& camera = _scene.camera;
    if (_config->get_view_from() == vPerspective) {
        const double distance = camera.distance_to_target();
        // Zooming out stops at distance 1000 and zooming in at 0.1. Example: one notch of 120
        // scales the distance by 1.1^(-120/220), about 0.95.
        if ((delta < 0 && distance < 1000) || (delta >= 0 && distance > 0.1))
            camera.adjust_distance_to_target(std::pow(1.1, -delta / 220.0));
    } else if (delta > 0 && camera.scene_scale < 100) {
        camera.scene_scale *= 1.05;
    } else if (delta <= 0 && camera.scene_scale > 0.05) {
        camera.scene_scale *= 0.95;
    }
    saveCamToTempCams(_config, camera);
    _scene.scene.changed();
}

bool TViewerFrame::gl_viewer_key_down(int key) {
    if (!editor()) return false;
    // Delete can remove both the focused element and the current dimension at once; either one
    // makes the result true.
    if (key == key_delete) {
        bool deleted = false;
        if (can_delete_element(editor()->focused())) {
            editor()->delete_focused();
            deleted = true;
        }
        const ComPtr<IDimensionStan> state = dimension_state();
        if (state && state->dim_current()) {
            editor()->delete_dimension();
            refresh_opengl_view();
            refresh_opengl_view_dimensions();
            deleted = true;
        }
        return deleted;
    }
    if (is_arrow_key(key)) {
        _held_arrows->press(key);
        // An arrow also reaches dimensioning when there is no dimensioning state, as query then
        // finds nothing.
        if (const auto input = query<IDimensionInput>(dimension_state()))
            input->key_down(*this, key, _held_arrows->bits());
    }
    return false;
}

bool TViewerFrame::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other object go to the base frame unchanged.
    if (watched != _viewer) return TBaseEditFrame::eventFilter(watched, event);
    bool used = true;  // an event whose handler failed goes no further
    ui::run_guarded([&] { used = viewer_event(event); });
    return used;
}

bool TViewerFrame::viewer_event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Only a left press can become a click.
            _click_pending = e->button() == Qt::LeftButton;
            gl_viewer_mouse_down(e->button(), e->position().toPoint());
            // Set after the handler, so a drag is allowed again after an earlier double click.
            _drag_from_press = true;
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            _click_pending = false;
            if (e->button() == Qt::LeftButton) gl_viewer_dblclick();
            gl_viewer_mouse_down(e->button(), e->position().toPoint());
            // The dialog a double click opens takes the pointer; a button still held when it
            // closes (its list chosen by a double click) must not drag the camera from where
            // this press was.
            _drag_from_press = false;
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            gl_viewer_mouse_move(e->buttons(), e->modifiers(), e->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // As on the original platform, the click comes before the release.
            if (e->button() == Qt::LeftButton && _click_pending && _viewer->rect().contains(e->position().toPoint()))
                gl_viewer_click(e->modifiers());
            _click_pending = false;
            gl_viewer_mouse_up(e->button(), e->position().toPoint());
            return true;
        }
        case QEvent::Leave:
            gl_viewer_mouse_leave();
            // Not used up, so other listeners still see the pointer leave.
            return false;
        case QEvent::Wheel:
            gl_viewer_mouse_wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        case QEvent::KeyPress: {
            const int key = virtual_key(static_cast<QKeyEvent*>(event)->key());
            // Keys that are not the view's own go on to the other widgets.
            if (!is_view_key(key)) return false;
            gl_viewer_key_down(key);
            return true;
        }
        default:
            return false;
    }
}
