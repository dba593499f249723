#pragma once
// The tool table ("Tools.txt") as a dialog. The element dialogs open it filtered to their tool
// type to pick a tool; the main window opens it unfiltered to keep the table. Either way the
// user can add, edit and delete tools: every edit goes into the loaded table at once (Cancel
// does not undo it), and closing writes the file when something changed. A table with a tool
// lacking its identifier, dimension or name cannot be closed.
//
// The grid shows the filtered tools, the "no tool" row first; each row carries its tool's
// tool_indx, so that sorting never mixes tools up. The selected row is the table's current tool.
#include <string>

#include "base/ui/easy_form.h"
#include "cnc/model/tool_record.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TButtonsFrame;

class TToolsForm : public TEasyForm {
    Q_OBJECT
public:
    explicit TToolsForm(QWidget* parent = nullptr);

    // Shows the table filtered to the type (ttUndefined: all) and the text; true with the
    // selected tool when the user confirmed (OK or a double click on a row).
    static bool select_tool(TToolType type, const std::string& filter, TTool& tool);

    QTableWidget* string_grid;
    QWidget* PaEdit;
    QLineEdit* EdSearch;
    QToolButton* BuClear;
    QPushButton* BuAdd;
    QPushButton* BuDel;
    QComboBox* CoBoTT;  // laid over a type cell while the type is chosen
    TButtonsFrame* frame_buttons;

    // The grid column of each value, as in the table's sort columns.
    enum Column { col_idt, col_type, col_dimension, col_name, col_comment, col_param1, col_param2, col_param3 };

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fill_grid();
    // The row's tool as the cells show it; its tool becomes the current one.
    TTool read_row(int row);
    int row_of(int32_t tool_index) const;
    void select_row(int row);

    void EdSearchChange();
    void BuAddClick();
    void BuDelClick();
    void CoBoTTClick(int item);
    void string_gridFixedCellClick(int column);
    void string_gridSelectCell(int row);
    void string_gridCellClick(int row, int column);
    void string_gridSetEditText(int row);
    bool FormCloseQuery();

    bool _filling = false;
};
