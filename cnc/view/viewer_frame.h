#pragma once
// The 3-D view of the program in the editing window: the scene (TViewerScene) in a view widget,
// and a status line with the pointer's position. It repaints when the program, the focus or a
// display setting changes, and turns mouse and keys into editor calls: focus by picking, edit on
// double click, delete, context menu; it rotates, pans and zooms the camera and hands
// dimensioning input on.
//
// Keys: Delete deletes the focused element (by the same rule as the tree and the menu) and the
// current dimension; the arrow keys go to dimensioning, which knows the arrows held wherever the
// keyboard focus is. Mouse: a click focuses the outermost group of what lies under the pointer
// (Ctrl goes one level deeper per click); a double click on a work opens the dialog of the focused
// element, which its first click chose; dragging with the left or middle button pans (rotates in
// perspective), any other drag zooms; the wheel zooms; the right button opens the context menu.
// Every handler runs through ui::run_guarded: an error ends that handler and is shown.
#include "cnc/config/config_interface.h"
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/editor/editor_interfaces.h"
#include "cnc/view/frame_events.h"
#include "cnc/view/held_arrow_keys.h"
#include "cnc/view/viewer_scene.h"

class QLabel;
class QMenu;

class TViewerFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TViewerFrame(QWidget* parent = nullptr);
    ~TViewerFrame() override;

    // The scene painted again from the editor's program (set_editor fills at once; a change of
    // the program or of the focus fills again).
    void fill_frame() override;
    void config_changed();
    void refresh_opengl_view();
    void refresh_opengl_view_dimensions();
    // The camera kept as the current view's saved camera and in the program.
    void saveCamToTempCams(const ComPtr<IConfigCNC>& config, const scene::Camera& source);

    TViewerScene& view_scene() { return _scene; }
    QWidget* viewer() const { return _viewer; }
    QLabel* status_label() const { return _LaGlInfo; }
    // The menu the right button opens; not owned.
    void set_context_menu(QMenu* menu) { _context_menu = menu; }
    // The element under the pointer at its last move, nil when none.
    const ComPtr<IEntityCNC>& picked() const { return _picked; }
    // The pointer on the board, millimetres rounded to 0.1.
    float3 Mouse_World_Pos;

    // The viewer's handlers; the main window may call them from its own.
    void gl_viewer_mouse_down(Qt::MouseButton button, QPoint at);
    void gl_viewer_mouse_move(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at);
    void gl_viewer_mouse_up(Qt::MouseButton button, QPoint at);
    void gl_viewer_click(Qt::KeyboardModifiers modifiers);
    void gl_viewer_dblclick();
    void gl_viewer_mouse_leave();
    void gl_viewer_mouse_wheel(int delta);
    // Virtual key codes: 46 Delete, 37 to 40 the arrows. True when Delete removed something.
    bool gl_viewer_key_down(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    scene::Viewport viewport() const;
    scene::PickHit pick_at(QPoint at);
    // What lies under the pointer again, in the scene as it is now.
    void repick();
    void update_pointer_position(QPoint at);
    void drag(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at);
    // The viewer's own events; true when used up.
    bool viewer_event(QEvent* event);

    TViewerScene _scene;
    QWidget* _viewer = nullptr;
    QWidget* _PaGlInfo = nullptr;
    QLabel* _LaGlInfo = nullptr;
    QMenu* _context_menu = nullptr;
    ComPtr<IConfigCNC> _config;
    ComPtr<FrameEvents> _events;  // the settings' listener
    ComPtr<IEntityCNC> _picked;
    QPoint _mouse;
    bool _stolen = false;
    bool _captured = false;       // a button went down over the view and is still held
    bool _drag_from_press = true;  // a move with it held drags (not after a double click)
    bool _click_pending = false;  // a left press that may still become a click
    bool _pointer_inside = false;
    HeldArrowKeys* _held_arrows;
};
