#pragma once
// Rows of the work frames besides the expression rows, laid out in the same grid columns
// (0 caption, 1 control, 2 "=", 3 value, 4 a button), each below the grid's last row. The
// controls belong to the grid's widget.
#include <functional>

#include "cnc/model/work_interfaces.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;

// A caption, a list and, when given, a hint after it.
QComboBox* add_list_row(QGridLayout* grid, QLabel* caption, const char* name, int tag, QLabel* hint = nullptr);

// "(IDT) ID Tool": the tool list with "..." beside it and the tool's name below.
struct TToolRow {
    QLabel* La_IDT_IDTool;
    QComboBox* CBIdTool;
    QToolButton* BuIdTool;
    QLabel* LaToolName;
};
TToolRow add_tool_row(QGridLayout* grid, int tag);

// "Glue to end": the boxes X (first_tag) and Y (first_tag + 1, hidden).
struct TGlueRow {
    QLabel* LaGlueEnd;
    QCheckBox* CBGlueEndX;
    QCheckBox* CBGlueEndY;

    // A click on either box stores both into the work, then `after` runs.
    void on_input(std::function<ComPtr<ILeafCNC>()> work, std::function<void()> after) const;
    void show(ILeafCNC& work) const;
};
TGlueRow add_glue_row(QGridLayout* grid, int first_tag);
