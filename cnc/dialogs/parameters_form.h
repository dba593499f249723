#pragma once
// "Parameters": the parameter table (global_parameters) in a grid. Built-in rows are locked
// (the lock mark in the row header) and can be neither edited, moved nor deleted. Names,
// formulas and descriptions take effect in the table while they are typed, and the "Value"
// column follows. Names take letters, digits and "_"; a name the table refuses (a built-in
// one, which the file never holds) puts the old name back when its editor closes and is told,
// naming the row.
//
// A name that another row has too shows in bold orange, a value that cannot be computed in bold
// red. OK refuses only a row with a formula or a description but no name: that row is shown
// with the reason. Otherwise OK saves the file when the table changed, rows left empty included;
// a save that fails is told and the dialog stays open.
#include <string>

#include "base/ui/easy_form.h"

class QPushButton;
class TButtonsFrame;
class TParametersGrid;

class TParametersForm : public TEasyForm {
    Q_OBJECT
public:
    enum Column { col_name, col_formula, col_value, col_description };

    // Shows the table as it is now.
    explicit TParametersForm(QWidget* parent = nullptr);

    TParametersGrid* grid;
    QWidget* panel_edit;
    QPushButton* button_add;
    QPushButton* button_delete;
    QWidget* panel_upDown;
    QPushButton* button_up;
    QPushButton* button_down;
    TButtonsFrame* frame_buttons;

    void add_click();
    void delete_click();
    void up_click();
    void down_click();
    void grid_selectCell(int row, int column);
    void grid_rowMoved(int from, int to);
    // The cell editor: opened on a cell, its text changed, its text stored, Escape pressed.
    void grid_getEditText(int row, int column);
    void grid_textEdited(int row, int column, const std::string& text);
    void grid_setEditText(int row, int column, const std::string& text);
    void grid_editCancelled(int row, int column);

protected:
    void done(int result) override;

private:
    void form_show();
    void refresh_rows();
    void rewrite_rows();
    void refresh_values();
    void button_states();
    void show_refused_text();
    bool table_can_be_saved();

    std::string _old_text;  // the cell's text when its editor opened
    std::string _refused;   // why the text an editor stored was not taken, until it is told
    bool _filling = false;
};

// Loads the table from the file and shows it. OK saves the file when something changed;
// anything else loads the file again, dropping what was changed. True on OK.
bool edit_parameters();
