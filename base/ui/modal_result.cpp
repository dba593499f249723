#include "base/ui/modal_result.h"

#include <QAbstractButton>
#include <QDialog>

#include "base/ui/guarded_handler.h"

void set_modal_result(QAbstractButton* button, int result) {
    // Closing runs the dialog's checks, which may fail like any handler.
    QObject::connect(button, &QAbstractButton::clicked, button, ui::guarded([button, result] {
        if (auto* dialog = qobject_cast<QDialog*>(button->window())) dialog->done(result);
    }));
}
