#include "cnc/dialogs/wrong_value.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/runtime/ui_service.h"

namespace {

void report(QWidget* control, const QString& text) {
    rt::ui().message_box({.text = "ERROR! \"" + text.toStdString() + "\" - Wrong value!"});
    if (control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void show_wrong_value(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        report(edit, edit->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* line = combo->lineEdit()) line->selectAll();
        report(combo, combo->currentText());
        combo->showPopup();
    }
}
