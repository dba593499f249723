/*
 * Builds a form with one three-decimal spin box per field, each named after its field, followed by
 * OK and Cancel buttons. values() reads the boxes back in field order, so callers index the result
 * the same way they built the fields.
 */
#include "platform/host/gui/values_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>

namespace host {

ValuesDialog::ValuesDialog(const std::string& title, const std::vector<ValueField>& fields, QWidget* parent)
    : QDialog(parent) {
    setObjectName("ValuesDialog");
    setWindowTitle(QString::fromStdString(title));
    auto* form = new QFormLayout(this);
    for (const ValueField& field : fields) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromStdString(field.name));
        // Numbers as the rest of the host writes them, whatever the user's locale.
        box->setLocale(QLocale::c());
        box->setDecimals(3);
        // The range is set before the value because a spin box clamps to its current range, which
        // by default is 0 to 99.99. Set the other way round, a width of 563 would open as 99.99.
        box->setRange(field.minimum, field.maximum);
        box->setValue(field.value);
        form->addRow(QString::fromStdString(field.label), box);
        _boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Fixed object names let callers and tests press the buttons by name rather than by text,
    // which can differ with the language.
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::vector<double> ValuesDialog::values() const {
    std::vector<double> out;
    for (const QDoubleSpinBox* box : _boxes) out.push_back(box->value());
    return out;
}

}  // namespace host
