#include "base/ui/easy_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <utility>

#include "base/ui/screen_fit.h"
#include "base/ui/single_line_edit.h"

namespace {

const char* const cancel_property = "cancel_button";

bool is_enter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// The first widget of the tree below root (root included), depth first in child order, that
// passes the test.
QWidget* find_depth_first(QWidget* root, const std::function<bool(QWidget*)>& test) {
    if (test(root)) return root;
    for (QObject* child : root->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            if (QWidget* found = find_depth_first(widget, test)) return found;
    return nullptr;
}

}  // namespace

TEasyForm::TEasyForm(QWidget* parent) : QDialog(parent) {
    // Ctrl+Enter must reach the form before the focused control, which may take it as text.
    if (qApp) qApp->installEventFilter(this);
}

TEasyForm::~TEasyForm() {
    if (qApp) qApp->removeEventFilter(this);
}

void TEasyForm::make_default_button(QPushButton* button) { button->setDefault(true); }

void TEasyForm::make_cancel_button(QAbstractButton* button) { button->setProperty(cancel_property, true); }

bool TEasyForm::IsDefaultButton(QWidget* control) {
    const auto* button = qobject_cast<QPushButton*>(control);
    return button && button->isDefault();
}

bool TEasyForm::CanLeaveControl(QWidget*) { return true; }

bool TEasyForm::ClickDefaultButton() {
    QWidget* button = find_depth_first(this, [this](QWidget* w) { return w->isVisibleTo(this) && IsDefaultButton(w); });
    if (!button) return false;
    static_cast<QPushButton*>(button)->click();
    return true;
}

bool TEasyForm::ClickCancelButton() {
    QWidget* button = find_depth_first(this, [this](QWidget* w) {
        return w->isVisibleTo(this) && qobject_cast<QAbstractButton*>(w) && w->property(cancel_property).toBool();
    });
    if (!button) return false;
    static_cast<QAbstractButton*>(button)->click();  // a disabled Cancel does nothing
    return true;
}

bool TEasyForm::eventFilter(QObject* watched, QEvent* event) {
    // Every line edit is polished before it first shows, also one made later (a table's cell
    // editor).
    if (event->type() == QEvent::Polish) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->window() == this) ui::keep_single_line(edit);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!is_enter(*key) || !(key->modifiers() & Qt::ControlModifier)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // The first delivery is to the control that has the key; taking it here ends the event.
    if (CanLeaveControl(widget == this ? focusWidget() : widget)) ClickDefaultButton();
    return true;
}

void TEasyForm::keyPressEvent(QKeyEvent* event) {
    if (is_enter(*event)) return enter_pressed(event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && ClickCancelButton()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEasyForm::enter_pressed(QKeyEvent* event) {
    // Reaching the form means the focused control did not want the key.
    QWidget* focus = focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
        button->click();
        event->accept();
        return;
    }
    if (CanLeaveControl(focus)) focusNextChild();
    event->accept();
}

void TEasyForm::showEvent(QShowEvent* event) {
    // A focused button would otherwise take over the Default property; Enter on it presses it
    // anyway (enter_pressed).
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    // Fitted before the dialog centres itself on its owner.
    if (!event->spontaneous() && !std::exchange(_fitted, true)) ui::fit_to_screen(this);
    QDialog::showEvent(event);
}
