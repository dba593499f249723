/*
 * Builds the name, comment and active-if rows and the export and force-inherited boxes in one
 * grid. Each control writes its change straight into the entity the base frame holds. fill_frame
 * copies the entity's values back into the controls. The activity icon is redrawn from get_active
 * whenever the formula is stored or shown.
 */
#include "cnc/dialogs/work_cnc_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/frame_glyphs.h"
#include "cnc/model/work_interfaces.h"

TWorkCNCFrame::TWorkCNCFrame(QWidget* parent)
    : TBaseEditFrame(parent), label_name(named(new QLabel("Name", this), "label_name")),
      edit_name(named(new QLineEdit(this), "edit_name", 100)),
      label_comment(named(new QLabel("Comment", this), "label_comment")),
      edit_comment(named(new QLineEdit(this), "edit_comment", 101)),
      label_active_exp(named(new QLabel("Active if", this), "label_active_exp")),
      edit_active_exp(named(new QLineEdit(this), "edit_active_exp", 103)),
      ImageTruFal(named(new QLabel(this), "ImageTruFal")),
      checkbox_export(named(new QCheckBox("Export to CNC", this), "checkbox_export", 102)),
      checkbox_force_inherited(named(new QCheckBox("Force inherited", this), "checkbox_force_inherited", 0)) {
    setObjectName("frame_workcnc");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(label_name, 0, 0);
    // Name and comment span two columns; the active-if edit keeps column 2 free for the icon.
    grid->addWidget(edit_name, 0, 1, 1, 2);
    grid->addWidget(label_comment, 1, 0);
    grid->addWidget(edit_comment, 1, 1, 1, 2);
    grid->addWidget(label_active_exp, 2, 0);
    grid->addWidget(edit_active_exp, 2, 1);
    grid->addWidget(ImageTruFal, 2, 2);
    auto* flags = new QHBoxLayout;
    flags->addWidget(checkbox_export);
    flags->addWidget(checkbox_force_inherited);
    flags->addStretch();
    grid->addLayout(flags, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    for (QLabel* l : {label_name, label_comment, label_active_exp}) l->setMinimumWidth(110);
    label_name->setBuddy(edit_name);
    label_comment->setBuddy(edit_comment);
    label_active_exp->setBuddy(edit_active_exp);
    ImageTruFal->setFixedSize(18, 18);

    on_text_input(edit_name, [this](const std::string& text) {
        // With no entity set, typing changes nothing.
        if (const auto e = entity()) e->set_name(text);
    });
    on_text_input(edit_comment, [this](const std::string& text) {
        if (const auto e = entity()) e->set_comment(text);
    });
    on_text_input(edit_active_exp, [this](const std::string& text) {
        if (const auto e = entity()) {
            e->set_active_exp(text);
            // The icon shows the result the entity reports after the new formula is stored.
            TrueFalsePicture(e->get_active());
        }
    });
    connect(checkbox_export, &QCheckBox::clicked, this, ui::guarded([this](bool checked) {
        if (const auto e = entity()) e->set_exportToCnc(checked);
    }));
    connect(checkbox_force_inherited, &QCheckBox::clicked, this, ui::guarded([this](bool checked) {
        // Only a drilling stores the flag, but the signal is emitted on every click.
        if (const auto drill = query<IDrillCNC>(entity())) drill->set_force_inherited(checked);
        emit force_inherited_clicked();
    }));
}

void TWorkCNCFrame::fill_frame() {
    const ComPtr<IEntityCNC> e = entity();
    if (!e) {
        // With no entity the three edits are emptied and export is unchecked.
        for (QLineEdit* edit : {edit_name, edit_comment, edit_active_exp}) edit->clear();
        checkbox_export->setChecked(false);
        return;
    }
    show_text(edit_name, e->get_name());
    show_text(edit_comment, e->get_comment());
    show_text(edit_active_exp, e->get_active_exp());
    TrueFalsePicture(e->get_active());
    checkbox_export->setChecked(e->get_exportToCnc());
    const ComPtr<IDrillCNC> drill = query<IDrillCNC>(e);
    // The force-inherited box is shown only for drillings and is unchecked for anything else.
    checkbox_force_inherited->setVisible(drill != nullptr);
    checkbox_force_inherited->setChecked(drill && drill->get_force_inherited());
}

void TWorkCNCFrame::TrueFalsePicture(bool active) {
    ImageTruFal->setPixmap(true_false_picture(active));
    ImageTruFal->setToolTip(active ? "Active" : "Inactive");
}
