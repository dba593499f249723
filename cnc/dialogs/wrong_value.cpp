/*
 * Reports a refused value in a message box built from the control's text. The edit's text is
 * selected first; a combo box's list is dropped down after the message.
 */
#include "cnc/dialogs/wrong_value.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/runtime/ui_service.h"

namespace {

void report(QWidget* control, const QString& text, const std::string& reason) {
    std::string message = "ERROR! \"" + text.toStdString() + "\" - Wrong value!";
    // The reason goes on its own line only when there is one.
    if (!reason.empty()) message += "\n" + reason;
    rt::ui().message_box({.text = message, .icon = rt::MessageIcon::error});
    // A disabled control cannot take the focus, so it is left without it.
    if (control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void show_wrong_value(QWidget* control, const std::string& reason) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        report(edit, edit->text(), reason);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* line = combo->lineEdit()) line->selectAll();
        report(combo, combo->currentText(), reason);
        // The list opens only after the message box is closed.
        combo->showPopup();
    }
}
