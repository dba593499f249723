/*
 * Adds one labelled row of controls below the rows already in a grid. The controls are created as
 * children of the grid's widget. TGlueRow also connects its boxes to a work given later by a
 * callback and shows that work's flags.
 */
#include "cnc/dialogs/work_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/base_edit_frame.h"

QComboBox* add_list_row(QGridLayout* grid, QLabel* caption, const char* name, int tag, QLabel* hint) {
    auto* combo = named(new QComboBox(grid->parentWidget()), name, tag);
    // The new row goes directly below the grid's last row.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(combo, row, 1);
    // The hint fills columns 2 to 4.
    if (hint) grid->addWidget(hint, row, 2, 1, 3);
    caption->setBuddy(combo);
    return combo;
}

TToolRow add_tool_row(QGridLayout* grid, int tag) {
    QWidget* parent = grid->parentWidget();
    const TToolRow tool{named(new QLabel("(IDT) ID Tool", parent), "La_IDT_IDTool"),
                        named(new QComboBox(parent), "CBIdTool", tag), named(new QToolButton(parent), "BuIdTool"),
                        named(new QLabel(parent), "LaToolName")};
    // As wide as the longest tool's text, up to a width a dialog can take beside its help.
    tool.CBIdTool->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The list grows with its contents but never beyond 560 pixels.
    tool.CBIdTool->setMaximumWidth(560);
    tool.BuIdTool->setText("...");
    tool.BuIdTool->setToolTip("Choose the tool in the tool table");
    const int row = grid->rowCount();
    grid->addWidget(tool.La_IDT_IDTool, row, 0);
    grid->addWidget(tool.CBIdTool, row, 1, 1, 3);
    grid->addWidget(tool.BuIdTool, row, 4);
    // The tool row takes two grid rows, with the tool's name in the second one, under the list and
    // button.
    grid->addWidget(tool.LaToolName, row + 1, 1, 1, 4);
    tool.La_IDT_IDTool->setBuddy(tool.CBIdTool);
    return tool;
}

TGlueRow add_glue_row(QGridLayout* grid, int first_tag) {
    QWidget* parent = grid->parentWidget();
    const TGlueRow glue{named(new QLabel("Glue to end", parent), "LaGlueEnd"),
                        named(new QCheckBox("X", parent), "CBGlueEndX", first_tag),
                        named(new QCheckBox("Y", parent), "CBGlueEndY", first_tag + 1)};
    // Only X is visible; Y still exists and is written like X.
    glue.CBGlueEndY->hide();
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(glue.CBGlueEndX);
    boxes->addWidget(glue.CBGlueEndY);
    boxes->addStretch();
    const int row = grid->rowCount();
    grid->addWidget(glue.LaGlueEnd, row, 0);
    grid->addLayout(boxes, row, 1, 1, 4);
    return glue;
}

void TGlueRow::on_input(std::function<ComPtr<ILeafCNC>()> work, std::function<void()> after) const {
    for (QCheckBox* box : {CBGlueEndX, CBGlueEndY})
        QObject::connect(box, &QCheckBox::clicked, box, ui::guarded([x = CBGlueEndX, y = CBGlueEndY, work, after] {
            // When the callback gives no work, nothing is stored, but `after` still runs.
            if (const auto w = work()) {
                w->set_glueEndX(x->isChecked());
                w->set_glueEndY(y->isChecked());
            }
            after();
        }));
}

void TGlueRow::show(ILeafCNC& work) const {
    CBGlueEndX->setChecked(work.get_glueEndX());
    CBGlueEndY->setChecked(work.get_glueEndY());
}
