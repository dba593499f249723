/*
 * Keys, wheel and button clicks all go through user_step into step. A read-only edit answers a
 * step with a beep; otherwise the step goes to the virtual increment or decrement. Validation runs
 * on Return or on focus loss as the flags say: it calls the kind's validateValue and then emits
 * validated. The editor-enabled flag and the character test gate typing, pasting and cutting.
 * Errors from stepping and validating are shown through run_showing_errors instead of escaping the
 * event handlers.
 */
#include "bandedit/windows/custom_spin_edit.h"

#include "bandedit/show_exception.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

constexpr int button_width = 12;
// The text ends this far left of the spin button.
constexpr int text_gap = 2;

}  // namespace

TCustomSpinEdit::TCustomSpinEdit(QWidget* parent) : QLineEdit(parent), _button(new TSpinButton(this)) {
    _button->resize(button_width, 17);
    _button->set_focus_control(this);
    // The right margin keeps typed text from running under the button, which resizeEvent places at
    // the right edge.
    setTextMargins(0, 0, button_width + text_gap, 0);
    connect(_button, &TSpinButton::up_click, this, [this] { user_step(true, false); });
    connect(_button, &TSpinButton::down_click, this, [this] { user_step(false, false); });
}

void TCustomSpinEdit::user_step(bool up, bool paging) {
    // Steps the user asks for report their errors here instead of letting them leave an event
    // handler.
    run_showing_errors([&] { step(up, paging); });
}

void TCustomSpinEdit::set_editor_enabled(bool enabled) {
    _editorEnabled = enabled;
    setAcceptDrops(enabled);
}

void TCustomSpinEdit::step(bool up, bool paging) {
    if (isReadOnly()) return beep();
    if (up)
        incrementValue(paging);
    else
        decrementValue(paging);
}

// The base kind changes no value; descendants step the value first and then call these so
// validated is still emitted.
void TCustomSpinEdit::incrementValue(bool) { emit validated(); }
void TCustomSpinEdit::decrementValue(bool) { emit validated(); }

void TCustomSpinEdit::validate() {
    if (!text().isEmpty()) validateValue();
    emit validated();
}

bool TCustomSpinEdit::accepts(QChar c) const { return QStringLiteral("+-0123456789").contains(c); }

void TCustomSpinEdit::beep() { QApplication::beep(); }

void TCustomSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: return user_step(true, false);
        case Qt::Key_Down: return user_step(false, false);
        case Qt::Key_PageUp: return user_step(true, true);
        case Qt::Key_PageDown: return user_step(false, true);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return validates only when the flags ask for it, and validates an empty text only
            // with vfValidateEmptyReturn as well; otherwise the key goes on to the line edit,
            // unless editing is off.
            if ((_validationFlags & vfValidateOnReturn) &&
                ((_validationFlags & vfValidateEmptyReturn) || !text().isEmpty())) {
                run_showing_errors([&] { validate(); });
                selectAll();
                return event->accept();
            }
            if (!_editorEnabled) return event->ignore();
            return QLineEdit::keyPressEvent(event);
        default: break;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        if (may_paste()) QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        const QChar c = typed.front();
        // A typed line feed is dropped without a beep.
        if (c == u'\n') return;
        const bool control = c < u' ' || c == u'\x7f';
        // Control characters pass, except backspace when editing is off; printable ones need
        // editing on and the kind's character test. Example: with editing on, 'a' fails the base
        // test and beeps.
        const bool refused = control ? !_editorEnabled && c == u'\b' : !_editorEnabled || !accepts(c);
        if (refused) return beep();
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomSpinEdit::wheelEvent(QWheelEvent* event) {
    // Without focus the wheel event is left to the line edit and does not step.
    if (!hasFocus()) return QLineEdit::wheelEvent(event);
    const int delta = event->angleDelta().y();
    // Only the sign of the vertical delta counts: each event makes one step, whatever its size.
    if (delta != 0) user_step(delta > 0, false);
    event->accept();
}

void TCustomSpinEdit::focusOutEvent(QFocusEvent* event) {
    if (_validationFlags & vfValidateOnExit) run_showing_errors([&] { validate(); });
    QLineEdit::focusOutEvent(event);
}

void TCustomSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    _button->setGeometry(width() - _button->width(), 0, _button->width(), height());
}

void TCustomSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste") || action->objectName() == QLatin1String("edit-cut"))
            action->setEnabled(action->isEnabled() && may_paste());
    menu->exec(event->globalPos());
}

int TCustomSpinEdit::minimum_height() const {
    const int own = fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    constexpr int border = 1;
    // Example: a 16-pixel-high font for both gives 16 + 16 / 4 + 4 + 1 = 25 pixels.
    return own + std::min(system, own) / 4 + 4 * border + 1;
}

QSize TCustomSpinEdit::sizeHint() const {
    const QSize hint = QLineEdit::sizeHint();
    return {hint.width(), std::max(hint.height(), minimum_height())};
}

QSize TCustomSpinEdit::minimumSizeHint() const {
    const QSize hint = QLineEdit::minimumSizeHint();
    return {hint.width(), std::max(hint.height(), minimum_height())};
}
