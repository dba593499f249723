/*
 * Shows a program's name read-only and its comment as editable text in a fixed-size dialog.
 * edit_project_properties fills the fields from the program and runs the dialog modally. On OK it
 * writes back only the comment, which done copied from the edit when the dialog closed.
 */
#include "cnc/dialogs/project_properties_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cnc/dialogs/buttons_frame.h"
#include "platform/runtime/ui_service.h"

TProjectPropertiesForm::TProjectPropertiesForm(QWidget* parent)
    : TEasyForm(parent), EdName(new QLineEdit(this)), EdComment(new QLineEdit(this)),
      frame_buttons(new TButtonsFrame(this)) {
    setObjectName("ProjectPropertiesForm");
    setWindowTitle("ProjectPropertiesForm");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    EdName->setObjectName("EdName");
    // The name is only shown; nothing here ever sets the program's name.
    EdName->setEnabled(false);
    EdComment->setObjectName("EdComment");

    auto* fields = new QGridLayout;
    fields->setContentsMargins(16, 16, 16, 8);
    fields->setVerticalSpacing(10);
    fields->addWidget(new QLabel("Name:", this), 0, 0);
    fields->addWidget(EdName, 0, 1);
    fields->addWidget(new QLabel("Comment:", this), 1, 0);
    fields->addWidget(EdComment, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(frame_buttons);
    setFixedSize(494, 171);
}

void TProjectPropertiesForm::done(int result) {
    // This copy is made on every close, Cancel included; edit_project_properties uses it only when
    // the result is OK.
    _comment = EdComment->text().toStdString();
    TEasyForm::done(result);
}

bool edit_project_properties(const ComPtr<IProgramCNC>& program) {
    TProjectPropertiesForm form;
    form._name = program->get_name();
    form._comment = program->get_comment();
    // The fields are filled from the program first and the edits from them. Because the name edit
    // is disabled, focus is put on the comment.
    form.EdName->setText(QString::fromStdString(form._name));
    form.EdComment->setText(QString::fromStdString(form._comment));
    form.EdComment->setFocus();
    const int result = rt::ui().show_modal("TProjectPropertiesForm", [&form] { return form.exec(); });
    // Any result other than rt::mr_ok, closing the window included, leaves the program untouched
    // and returns false.
    if (result != rt::mr_ok) return false;
    program->set_comment(form._comment);
    return true;
}
