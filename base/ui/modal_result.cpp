#include "base/ui/modal_result.h"

#include <QAbstractButton>
#include <QDialog>

void set_modal_result(QAbstractButton* button, int result) {
    QObject::connect(button, &QAbstractButton::clicked, button, [button, result] {
        if (auto* dialog = qobject_cast<QDialog*>(button->window())) dialog->done(result);
    });
}
