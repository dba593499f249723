/*
 * Edits the global parameter table in a grid of four columns (name, formula, value, description),
 * with add, delete and move buttons. The table is the only state. Each change goes to
 * global_parameters at once, and the grid is then rewritten from it: refresh_rows when rows come
 * or go, rewrite_rows for texts and flags, refresh_values for computed values and marks. The cell
 * editors report opening, typing, storing and cancelling to the form, which keeps the text from
 * when the editor opened and puts it back on a refusal or a cancel. OK checks and saves the table
 * first; edit_parameters loads the table before the dialog and reloads it when the dialog is not
 * accepted.
 */
#include "cnc/dialogs/parameters_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/ui/guarded_handler.h"
#include "base/ui/qt_toolkit_binding.h"
#include "cnc/config/parameters.h"
#include "cnc/config/parameters_check.h"
#include "cnc/dialogs/buttons_frame.h"
#include "cnc/dialogs/parameters_grid.h"
#include "cnc/model/number_texts.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/ui_service.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function. It makes
// the pictures under :/parameter_images available before the buttons ask for them.
static void init_parameter_images() { Q_INIT_RESOURCE(parameter_images); }

namespace {

const QColor duplicated_name_colour(255, 128, 64);
const QColor nan_value_colour(255, 0, 0);

QString text_of(const std::string& text) { return QString::fromStdString(text); }

// The cell editors of the grid tell the form what happens to them.
class CellEditors : public QStyledItemDelegate {
public:
    explicit CellEditors(TParametersForm* form) : QStyledItemDelegate(form), _form(form) {
        // Only a revert, as on Escape, counts as a cancel; an editor closed any other way has
        // already stored its text through setModelData.
        connect(this, &QAbstractItemDelegate::closeEditor, this, ui::guarded([this](QWidget* editor, EndEditHint hint) {
            if (hint != RevertModelCache) return;
            // The row and column come from the properties set in createEditor, because the signal
            // gives only the editor.
            _form->grid_editCancelled(editor->property("row").toInt(), editor->property("column").toInt());
        }));
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // Names take only letters, digits and underscores; an empty name still passes this
        // validator.
        if (index.column() == TParametersForm::col_name)
            editor->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_]*"), editor));
        const int row = index.row();
        const int column = index.column();
        editor->setProperty("row", row);
        editor->setProperty("column", column);
        // Each keystroke goes to the table at once, so the values update while typing. The row and
        // column are captured by value for this editor.
        connect(editor, &QLineEdit::textEdited, _form, ui::guarded([form = _form, row, column](const QString& text) {
            form->grid_textEdited(row, column, text.toStdString());
        }));
        // Before the editor shows, the form keeps the cell's current text for a later cancel or
        // refusal.
        _form->grid_getEditText(row, column);
        return editor;
    }

    // Only when the editor opens: the table changes under an open editor while the user types.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (editor->property("filled").toBool()) return;
        editor->setProperty("filled", true);
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        ui::run_guarded([&] {
            _form->grid_setEditText(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text().toStdString());
        });
    }

private:
    TParametersForm* _form;
};

// The text of a cell of the parameter; the value as the user reads numbers.
std::string cell_text(IParameter& p, int column) {
    switch (column) {
        case TParametersForm::col_name: return p.get_id();
        case TParametersForm::col_formula: return p.get_formula();
        // The value column shows the computed value, which no editor changes.
        case TParametersForm::col_value: return format_number(p.get_value());
        default: return p.get_description();
    }
}

void store(IParameter& p, int column, const std::string& text) {
    switch (column) {
        case TParametersForm::col_name: p.set_id(text); break;
        case TParametersForm::col_formula: p.set_formula(text); break;
        case TParametersForm::col_description: p.set_description(text); break;
        // The value column is computed, so a store there changes nothing.
        default: break;
    }
}

// Bold and in the colour when marked, plain otherwise.
void mark(QTableWidgetItem* item, bool marked, const QColor& colour) {
    QFont font = item->font();
    font.setBold(marked);
    item->setFont(font);
    item->setForeground(marked ? QBrush(colour) : QBrush());
}

QIcon lock_mark() { return QIcon(":/parameter_images/lock.svg"); }

void report(const std::string& text) { rt::ui().message_box({.text = text, .icon = rt::MessageIcon::error}); }

}  // namespace

TParametersForm::TParametersForm(QWidget* parent)
    : TEasyForm(parent), grid(new TParametersGrid(this)), panel_edit(new QWidget(this)),
      button_add(new QPushButton("Add", panel_edit)), button_delete(new QPushButton("Delete", panel_edit)),
      panel_upDown(new QWidget(this)), button_up(new QPushButton(panel_upDown)),
      button_down(new QPushButton(panel_upDown)), frame_buttons(new TButtonsFrame(this)) {
    init_parameter_images();
    setObjectName("TParametersForm");
    setWindowTitle("Parameters");
    grid->setObjectName("grid");
    panel_edit->setObjectName("panel_edit");
    button_add->setObjectName("button_add");
    button_delete->setObjectName("button_delete");
    panel_upDown->setObjectName("panel_upDown");
    button_up->setObjectName("button_up");
    button_down->setObjectName("button_down");
    button_up->setToolTip("Up");
    button_down->setToolTip("Down");
    button_up->setIcon(QIcon(":/parameter_images/up.svg"));
    button_down->setIcon(QIcon(":/parameter_images/down.svg"));
    for (QPushButton* b : {button_up, button_down}) {
        b->setFixedSize(35, 32);
        b->setIconSize(QSize(22, 22));
    }

    // The delegate is owned by the form and calls back into it.
    grid->setItemDelegate(new CellEditors(this));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* up_down = new QVBoxLayout(panel_upDown);
    up_down->setContentsMargins(4, 0, 4, 0);
    up_down->addStretch();
    up_down->addWidget(button_up);
    up_down->addWidget(button_down);
    auto* edit_row = new QHBoxLayout(panel_edit);
    edit_row->setContentsMargins(8, 8, 0, 8);
    for (QPushButton* b : {button_add, button_delete}) {
        b->setFixedSize(74, 23);
        edit_row->addWidget(b);
    }
    auto* top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 4, 0);
    top->setSpacing(0);
    top->addWidget(grid);
    top->addWidget(panel_upDown);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(panel_edit);
    bottom->addWidget(frame_buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(800, 700);

    connect(button_add, &QPushButton::clicked, this, ui::guarded(this, &TParametersForm::add_click));
    connect(button_delete, &QPushButton::clicked, this, ui::guarded(this, &TParametersForm::delete_click));
    connect(button_up, &QPushButton::clicked, this, ui::guarded(this, &TParametersForm::up_click));
    connect(button_down, &QPushButton::clicked, this, ui::guarded(this, &TParametersForm::down_click));
    connect(grid, &QTableWidget::currentCellChanged, this,
            ui::guarded([this](int row, int column) { grid_selectCell(row, column); }));
    connect(grid, &TParametersGrid::rowMoved, this, ui::guarded(this, &TParametersForm::grid_rowMoved));
    // The grid is filled from the table as it stands, so the table has to be loaded before the
    // form is built.
    form_show();
}

void TParametersForm::form_show() {
    // Both drag hooks ask the table whether the row may move, passing on the grid's indices by
    // reference.
    const auto can_move = [](int& origin, int& destination) {
        return global_parameters().can_move(origin, destination);
    };
    grid->_on_beginRowDrag = can_move;
    grid->_on_endRowDrag = can_move;
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({"Name", "Formula", "Value", "Description"});
    const int widths[] = {160, 160, 100, 260};
    for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->setStretchLastSection(true);
    QHeaderView* fixed_column = grid->verticalHeader();
    fixed_column->setFixedWidth(18);
    fixed_column->setSectionResizeMode(QHeaderView::Fixed);
    // At least 16 pixels, or the font height plus 4 when that is more.
    fixed_column->setDefaultSectionSize(std::max(16, fontMetrics().height() + 4));
    refresh_rows();
}

void TParametersForm::refresh_rows() {
    CParameters& table = global_parameters();
    // _filling keeps grid_selectCell from changing the table's current row while the rows are set
    // and the current cell is placed.
    _filling = true;
    // An empty table still shows one blank row; parameter(0) gives nil there, so its cells stay
    // empty.
    const int rows = std::max(table.count(), 1);
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        // Items are made only where missing, so existing rows keep their items.
        if (!grid->verticalHeaderItem(r)) grid->setVerticalHeaderItem(r, new QTableWidgetItem);
        for (int c = 0; c < 4; ++c)
            if (!grid->item(r, c)) grid->setItem(r, c, new QTableWidgetItem);
    }
    rewrite_rows();
    // A current index of -1 falls to row 0, and an unset column falls to column 0.
    grid->setCurrentCell(std::max(table.current_index(), 0), std::max(grid->currentColumn(), 0));
    _filling = false;
    // The buttons follow the table's current index once the grid is settled.
    button_states();
}

void TParametersForm::rewrite_rows() {
    CParameters& table = global_parameters();
    for (int r = 0; r < grid->rowCount(); ++r) {
        const ComPtr<IParameter> p = table.parameter(r);
        const bool editable = table.is_editable(r);
        // The lock marks a constant parameter.
        grid->verticalHeaderItem(r)->setIcon(p && p->get_is_const() ? lock_mark() : QIcon());
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = grid->item(r, c);
            item->setText(p ? text_of(cell_text(*p, c)) : QString());
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // The value column is never editable; other cells follow the table's rule for the row.
            if (editable && c != col_value) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
        }
    }
    refresh_values();
}

void TParametersForm::refresh_values() {
    CParameters& table = global_parameters();
    // Only rows that have a parameter: the blank row of an empty table is skipped, since its
    // parameter would be nil.
    for (int r = 0; r < std::min(grid->rowCount(), table.count()); ++r) {
        const ComPtr<IParameter> p = table.parameter(r);
        QTableWidgetItem* value = grid->item(r, col_value);
        const double v = p->get_value();
        value->setText(text_of(format_number(v)));
        mark(value, std::isnan(v), nan_value_colour);
        // A changed name can make other rows' names duplicate, so the name marks are redone on
        // every row with the values.
        mark(grid->item(r, col_name), table.duplicated_id(p), duplicated_name_colour);
    }
}

void TParametersForm::button_states() {
    const CParameters& table = global_parameters();
    const int selected = table.current_index();
    // Each button is enabled only when the table allows that action on the current row.
    button_delete->setEnabled(table.is_editable(selected));
    button_up->setEnabled(table.can_move(selected, selected - 1));
    button_down->setEnabled(table.can_move(selected, selected + 1));
}

void TParametersForm::grid_selectCell(int row, int) {
    // Ignored while refresh_rows rebuilds the grid.
    if (_filling) return;
    CParameters& table = global_parameters();
    // An invalid row, such as the blank row of an empty table, keeps the former current index.
    if (table.is_valid_index(row)) table.set_current_index(row);
    button_states();
}

void TParametersForm::grid_getEditText(int row, int column) {
    const ComPtr<IParameter> p = global_parameters().parameter(row);
    // The blank row has no parameter and keeps an empty text.
    _old_text = p ? cell_text(*p, column) : std::string();
}

void TParametersForm::grid_textEdited(int row, int column, const std::string& text) {
    CParameters& table = global_parameters();
    if (!table.is_editable(row)) return;
    try {
        store(*table.parameter(row), column, text);
    } catch (const EParameterError&) {
        return;  // not taken while typing; told when the editor stores it
    }
    // Values and marks of all rows are refreshed: one changed name or formula can change other
    // rows' marks and values.
    refresh_values();
}

void TParametersForm::grid_setEditText(int row, int column, const std::string& text) {
    CParameters& table = global_parameters();
    if (!table.is_editable(row)) return;
    const ComPtr<IParameter> p = table.parameter(row);
    try {
        store(*p, column, text);
    } catch (const EParameterError& e) {
        // Rows are counted from 1 for the user: row index 2 is told as "Row 3".
        _refused = "Row " + rt::int_to_str(row + 1) + ": " + e.what() + ".";
        store(*p, column, _old_text);  // the row's own text, which the table took before
        // Not from inside the editor's closing: a message box would take its focus again.
        QTimer::singleShot(0, this, &TParametersForm::show_refused_text);
    }
    // The grid then shows what the table holds after the store or the putting back.
    rewrite_rows();
}

void TParametersForm::grid_editCancelled(int row, int column) {
    CParameters& table = global_parameters();
    // The text from when the editor opened is put back, undoing what typing had stored.
    if (table.is_editable(row)) store(*table.parameter(row), column, _old_text);
    rewrite_rows();
}

void TParametersForm::show_refused_text() {
    // done and the timer can both call this; the refusal is told by whichever comes first.
    if (_refused.empty()) return;
    // std::exchange clears the text before the box shows, so each refusal is told once.
    report(std::exchange(_refused, {}));
}

void TParametersForm::add_click() {
    // After the add, the grid goes to the table's current index, with the name cell focused for
    // typing.
    global_parameters().add("", "", "", false);
    refresh_rows();
    grid->setCurrentCell(global_parameters().current_index(), col_name);
    grid->setFocus(Qt::OtherFocusReason);
}

void TParametersForm::delete_click() {
    // The grid is rebuilt only when the table deleted a row; the same holds for the moves below.
    if (global_parameters().delete_current()) refresh_rows();
}

void TParametersForm::up_click() {
    CParameters& table = global_parameters();
    const int selected = table.current_index();
    if (table.move(selected, selected - 1)) refresh_rows();
}

void TParametersForm::down_click() {
    CParameters& table = global_parameters();
    const int selected = table.current_index();
    if (table.move(selected, selected + 1)) refresh_rows();
}

// The drag already asked can_move; the table's move decides again.
void TParametersForm::grid_rowMoved(int from, int to) {
    if (global_parameters().move(from, to)) refresh_rows();
}

bool TParametersForm::table_can_be_saved() {
    CParameters& table = global_parameters();
    // A row that cannot be saved is selected, its formula or name cell is focused and its problem
    // is told; the dialog stays open.
    if (const std::optional<ParameterProblem> problem = first_parameter_not_saved(table)) {
        table.set_current_index(problem->index);
        grid->setCurrentCell(problem->index, problem->in_formula ? col_formula : col_name);
        grid->setFocus(Qt::OtherFocusReason);
        report(problem->message);
        return false;
    }
    // An unchanged table is not written again.
    if (!table.modified()) return true;
    try {
        table.save();
    } catch (const std::exception& e) {
        report(std::string("The parameters were not saved: ") + e.what());
        return false;
    }
    return true;
}

void TParametersForm::done(int result) {
    if (result == rt::mr_ok) {
        // Closing an open cell editor can store its text and so set _refused; a refusal is shown
        // and the dialog stays open.
        grid->close_cell_editor(true);
        if (!_refused.empty()) return show_refused_text();
        if (!table_can_be_saved()) return;
    }
    // Cancel and other results close without any check.
    TEasyForm::done(result);
}

bool edit_parameters() {
    CParameters& table = global_parameters();
    // Loaded on each opening, so the dialog starts from the stored table.
    table.load();
    if (!table.load_messages().empty()) {
        std::string text;
        // Each message on a line of its own, followed by the warning that saving leaves those
        // lines out.
        for (const std::string& line : table.load_messages()) text += line + "\n";
        rt::ui().message_box({.text = text + "Saving the table leaves these lines out.",
                              .icon = rt::MessageIcon::warning});
    }
    // Owned by the current dialog owner, so the form opens over the window in front.
    TParametersForm form(ui::dialog_owner());
    const int result = rt::ui().show_modal("TParametersForm", [&form] { return form.exec(); });
    // Any result but OK reloads the table, dropping the edits made in the grid.
    if (result != rt::mr_ok) table.load();
    return result == rt::mr_ok;
}
