// How the editing window routes input: the view tabs set the current view, the tree's right
// button opens the popup menu, the popup offers the "from view" adds only over the view, and
// the arrow keys and Delete reach the view while the pointer is over it, as well as the control
// that has the focus: the arrows still move through the tree. A control that edits text keeps
// its keys. A Delete the view used goes no further, so that one press deletes once.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include "base/ui/guarded_handler.h"
#include "cnc/view/main_form.h"
#include "cnc/view/main_form_parts.h"
#include "cnc/view/tree_frame.h"
#include "cnc/view/viewer_frame.h"
#include "cnc/view/virtual_keys.h"

namespace {

bool edits_text(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

}  // namespace

void TMainForm::bind_input() {
    frame_viewer->set_context_menu(popup);
    frame_viewer->viewer()->installEventFilter(this);
    connect(frame_tree, &TTreeFrame::mouse_released, this, &TMainForm::frame_tree_mouse_up);
    connect(frame_tree, &TTreeFrame::mouse_entered, this, &TMainForm::frame_tree_mouse_enter);
    frame_tree->on_new_text = [this](const ComPtr<IEntityCNC>& element, const std::string& text) {
        frame_tree_new_text(element, text);
    };
    connect(tabset, &QTabBar::currentChanged, this, &TMainForm::tabset_change);
    // The window's key hook; it is removed with the window.
    qApp->installEventFilter(this);
}

void TMainForm::tabset_change(int index) {
    if (_lock || !_config || index < vFront || index > vPerspective) return;
    _lock = true;
    ui::run_guarded([&] { _config->set_view_from(static_cast<TViewFrom>(index)); });
    _lock = false;
}

void TMainForm::frame_tree_mouse_up(Qt::MouseButton button, const QPoint& global_position) {
    if (button == Qt::RightButton) popup->popup(global_position);
}

void TMainForm::frame_tree_mouse_enter() {
    action("edit_add_drill_from_view")->setVisible(false);
    action("edit_add_line_from_view")->setVisible(false);
    action("edit_select_to_down")->setVisible(true);
}

void TMainForm::frame_tree_new_text(const ComPtr<IEntityCNC>& element, const std::string& text) {
    frame_tree->tree_newText(element, text);
    refresh_buttons();
}

void TMainForm::gl_viewer_mouse_enter() {
    action("edit_add_drill_from_view")->setVisible(true);
    action("edit_add_line_from_view")->setVisible(true);
    action("edit_select_to_down")->setVisible(false);
    action("edit_add_line_from_view")->setEnabled(_config && _config->get_view_from() == vFront);
}

void TMainForm::gl_viewer_mouse_up() {
    // A dimension drawn in the view is an undo step the program did not announce.
    const ComPtr<IUndoBuffer> undo = _editor->undo_buffer();
    action("edit_undo")->setEnabled(undo->can_undo());
    action("edit_redo")->setEnabled(undo->can_redo());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) return route_key_to_viewer(watched, event);
    if (type == QEvent::ToolTip && watched->property(no_hint_property).toBool()) return true;
    if (watched == frame_viewer->viewer()) {
        if (type == QEvent::Enter) ui::run_guarded([this] { gl_viewer_mouse_enter(); });
        // The view handles the release first.
        if (type == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, [this] { ui::run_guarded([this] { gl_viewer_mouse_up(); }); }, Qt::QueuedConnection);
    }
    return false;
}

bool TMainForm::route_key_to_viewer(QObject* watched, QEvent* event) {
    if (QApplication::activeWindow() != this) return false;
    const int key = virtual_key(static_cast<QKeyEvent*>(event)->key());
    if (!is_view_key(key)) return false;
    QWidget* focus = QApplication::focusWidget();
    // Only the event's first receiver: the propagation to its parents comes here as well.
    if (watched != (focus ? focus : static_cast<QWidget*>(this))) return false;
    // The view takes its own keys; a text edit keeps Delete for its text.
    if (focus == frame_viewer->viewer() || edits_text(focus)) return false;
    if (!frame_viewer->rect().contains(frame_viewer->mapFromGlobal(QCursor::pos()))) return false;
    bool deleted = false;
    ui::run_guarded([&] { deleted = frame_viewer->gl_viewer_key_down(key); });
    return deleted;
}
