/*
 * Shows the loaded tool table in a grid where the user can search, sort, add, delete and edit
 * tools, and pick one. Every row keeps its tool's tool_indx in the IDT item's user data. read_row,
 * row_of and the delete path find tools through that value, not through the row position. Edits go
 * straight into tools() through Store. The _filling flag, set by Filling, stops currentCellChanged
 * and itemChanged from reading rows back while the grid is being refilled or written by code. done
 * sends every close through FormCloseQuery and saves the file only when the table was modified
 * during this showing.
 */
#include "cnc/dialogs/tools_form.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "base/ui/guarded_handler.h"
#include "base/ui/qt_toolkit_binding.h"
#include "cnc/config/tools.h"
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/buttons_frame.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/path_interfaces.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_interfaces.h"
#include "platform/runtime/format_directives.h"
#include "platform/runtime/ui_service.h"

namespace {

// Both arrays follow the Column enum order: header texts and the starting column widths in pixels.
constexpr std::array<const char*, 8> headers{"IDT", "TTP", "DIAM./THIC.", "NAME", "DESCRIPTION", "PAR. 1", "PAR. 2", "PAR. 3"};
constexpr std::array<int, 8> widths{80, 80, 80, 150, 200, 50, 50, 50};

// Gives the string member behind a text column. col_type has no string member and gets nullptr, so
// callers must handle the type column before calling this.
std::string* text_field(TTool& tool, int column) {
    switch (column) {
    case TToolsForm::col_idt: return &tool.tool_idt;
    case TToolsForm::col_dimension: return &tool.tool_dimension;
    case TToolsForm::col_name: return &tool.tool_name;
    case TToolsForm::col_comment: return &tool.tool_comment;
    case TToolsForm::col_param1: return &tool.tool_param01;
    case TToolsForm::col_param2: return &tool.tool_param02;
    case TToolsForm::col_param3: return &tool.tool_param03;
    default: return nullptr;
    }
}

// Gives the text of a cell. The type column is turned into its display name and every other column
// is read from its string field.
std::string cell_text(TTool tool, int column) {
    if (column == TToolsForm::col_type) return work_type_text(tool.tool_type);
    return *text_field(tool, column);
}

// The dimension takes digits and decimal separators only.
class DimensionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a QLineEdit editor gets the validator. It accepts any run of digits, '.' and ',',
    // including an empty one, so "12,5" passes and "1e3" is refused.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]*"), line));
        return editor;
    }
};

// The works of the element and below it that name the tool as their own; a segment of a path
// or of a one-outline group uses its group's tool, and series copies are not the user's works.
int count_tool_users(const ComPtr<IEntityCNC>& element, int32_t tool_index) {
    // Children flagged by get_total_resultant are skipped whole, together with their subtrees.
    // Every other child is searched recursively, whether or not it counts itself.
    int count = 0;
    for (int i = 0; i < element->get_count(); ++i) {
        const ComPtr<IEntityCNC> child = element->get_item(i);
        if (child->get_total_resultant()) continue;
        const ComPtr<IOutlineGroupCNC> outline = query<IOutlineGroupCNC>(element);
        // This looks at the parent element, not at the child. Children of a setup group or of a
        // one-outline group do not count on their own tool.
        const bool group_tool = supports<ISetupGroupCNC>(element) || (outline && outline->get_oneOutline());
        const ComPtr<ILeafCNC> work = query<ILeafCNC>(child);
        if (work && !group_tool && !supports<IHelperCNC>(child) && work->get_tool().tool_indx == tool_index) ++count;
        count += count_tool_users(child, tool_index);
    }
    return count;
}

// Sets the flag for the scope.
class Filling {
public:
    // Keeps the flag's earlier value and puts it back in the destructor, so a nested Filling, as
    // in CoBoTTClick, leaves the outer one in effect.
    explicit Filling(bool& flag) : _flag(flag), _was(std::exchange(flag, true)) {}
    ~Filling() { _flag = _was; }

private:
    bool& _flag;
    bool _was;
};

}  // namespace

TToolsForm::TToolsForm(QWidget* parent)
    : TEasyForm(parent), string_grid(named(new QTableWidget(0, 8, this), "string_grid")),
      PaEdit(named(new QWidget(this), "PaEdit")), EdSearch(named(new QLineEdit(PaEdit), "EdSearch")),
      BuClear(named(new QToolButton(PaEdit), "BuClear")), BuAdd(named(new QPushButton("Add", PaEdit), "BuAdd")),
      BuDel(named(new QPushButton("Delete", PaEdit), "BuDel")),
      CoBoTT(named(new QComboBox(string_grid->viewport()), "CoBoTT")), frame_buttons(new TButtonsFrame(this)) {
    setObjectName("TToolsForm");
    setWindowTitle("Tools");
    resize(800, 700);

    for (int c = 0; c < 8; ++c) string_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
    string_grid->verticalHeader()->hide();
    string_grid->verticalHeader()->setDefaultSectionSize(string_grid->fontMetrics().height() + 6);
    string_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    string_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a click on a cell that is already selected, on F2, or on typing. A double
    // click is kept free for confirming the choice.
    string_grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    string_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    string_grid->horizontalHeader()->setSectionsClickable(true);
    string_grid->horizontalHeader()->setStretchLastSection(true);
    // Every cell of the dimension column gets the digits-only editor.
    string_grid->setItemDelegateForColumn(col_dimension, new DimensionDelegate(string_grid));
    CoBoTT->hide();

    EdSearch->setFixedWidth(121);
    EdSearch->setPlaceholderText("Search");
    BuClear->setText("X");
    BuClear->setToolTip("Clear the search");
    auto* edit_row = new QHBoxLayout(PaEdit);
    edit_row->setContentsMargins(0, 8, 0, 8);
    for (QWidget* w : {static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(BuClear), static_cast<QWidget*>(BuAdd),
                       static_cast<QWidget*>(BuDel)})
        edit_row->addWidget(w);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(PaEdit);
    bottom->addWidget(frame_buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(string_grid, 1);
    layout->addLayout(bottom);

    connect(EdSearch, &QLineEdit::textChanged, this, ui::guarded(this, &TToolsForm::EdSearchChange));
    // Clearing the search emits textChanged, so the grid is refiltered through EdSearchChange.
    connect(BuClear, &QToolButton::clicked, EdSearch, &QLineEdit::clear);
    connect(BuAdd, &QPushButton::clicked, this, ui::guarded(this, &TToolsForm::BuAddClick));
    connect(BuDel, &QPushButton::clicked, this, ui::guarded(this, &TToolsForm::BuDelClick));
    connect(CoBoTT, &QComboBox::activated, this, ui::guarded(this, &TToolsForm::CoBoTTClick));
    connect(string_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guarded(this, &TToolsForm::string_gridFixedCellClick));
    connect(string_grid, &QTableWidget::currentCellChanged, this,
            ui::guarded([this](int row, int, int, int) { string_gridSelectCell(row); }));
    connect(string_grid, &QTableWidget::cellClicked, this, ui::guarded(this, &TToolsForm::string_gridCellClick));
    // A double click goes through done, so validation and saving still run before the dialog
    // closes.
    connect(string_grid, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] { done(rt::mr_ok); }));
    connect(string_grid, &QTableWidget::itemChanged, this,
            ui::guarded([this](QTableWidgetItem* item) { string_gridSetEditText(item->row()); }));
}

bool TToolsForm::select_tool(TToolType type, const std::string& filter, TTool& tool) {
    // The output tool is reset first, so a cancelled dialog leaves it as the empty tool.
    tool = empty_tool();
    // Above the dialog that asks for a tool, or the host's window.
    QWidget* owner = QApplication::activeModalWidget();
    TToolsForm form(owner ? owner : ui::host_window());
    // The filter is set on the shared table before the dialog exists. showEvent then sorts and
    // shows what this call filtered.
    tools().Filtered(type, filter);
    if (rt::ui().show_modal("TToolsForm", [&form] { return form.exec(); }) != rt::mr_ok) return false;
    // The confirmed tool is whatever the table's current tool is, which read_row set when the row
    // was selected.
    tool = tools().current_tool();
    return true;
}

// Runs on each showing. The table is sorted by IDT, the grid rebuilt and the modified flag
// cleared, so only edits made in this showing cause a save.
void TToolsForm::showEvent(QShowEvent* event) {
    // At least as wide as the header's text.
    for (int c = 0; c < 8; ++c)
        string_grid->setColumnWidth(c, std::max(widths[c], string_grid->horizontalHeader()->sectionSizeHint(c)));
    // Sorting here overrides any sort left over from an earlier showing.
    tools().sort_tools(col_idt);
    fill_grid();
    CoBoTT->clear();
    // The list position is the tool type's value less one; string_gridSelectCell depends on this
    // order.
    CoBoTT->addItems({"DRILL", "CUT", "MILLING"});
    tools().set_modified(false);
    TEasyForm::showEvent(event);
}

void TToolsForm::fill_grid() {
    Filling filling(_filling);
    CoBoTT->hide();
    // Rows follow the table's filtered and sorted list one to one; a grid row is never filtered on
    // its own.
    const std::vector<TTool>& list = tools().ArrFiltered();
    string_grid->clearContents();
    string_grid->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < string_grid->rowCount(); ++row) {
        const TTool& tool = list[row];
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cell_text(tool, c)));
            // Every cell of the row, not only the IDT cell, keeps the tool index.
            item->setData(Qt::UserRole, tool.tool_indx);
            // An untyped tool (the "no tool" row) is not edited; the type has its own list.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // For example, a drill tool's NAME cell is editable, while every cell of a ttUndefined
            // row, and each TTP cell, is only selectable.
            if (tool.tool_type != ttUndefined && c != col_type) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            string_grid->setItem(row, c, item);
        }
    }
    // The current tool stays selected; without one nothing is.
    const int current = tools().current_indx() == -1 ? -1 : row_of(tools().current_indx());
    string_grid->setCurrentCell(current, current < 0 ? -1 : col_idt);
    if (current < 0) string_grid->clearSelection();
}

TTool TToolsForm::read_row(int row) {
    // Makes this row's tool the table's current tool, as a side effect every read has.
    const int32_t index = string_grid->item(row, col_idt)->data(Qt::UserRole).toInt();
    tools().set_current_indx(index);
    TTool tool = tools().GetToolFromIndex(index);
    // All eight columns overwrite the copy, so the tool returned is exactly what the cells show.
    // Members without a column keep the table's values.
    for (int c = 0; c < 8; ++c) {
        const std::string text = string_grid->item(row, c)->text().toStdString();
        if (c == col_type)
            tool.tool_type = work_type_from_text(text);
        else
            *text_field(tool, c) = text;
    }
    return tool;
}

// Linear search through the user data. Gives -1 when the tool is not among the shown rows.
int TToolsForm::row_of(int32_t tool_index) const {
    for (int row = 0; row < string_grid->rowCount(); ++row)
        if (string_grid->item(row, col_idt)->data(Qt::UserRole).toInt() == tool_index) return row;
    return -1;
}

void TToolsForm::select_row(int row) {
    // setCurrentCell emits nothing when the cell is already current, so the selection handler is
    // called directly to update the current tool anyway.
    string_grid->setCurrentCell(row, col_idt);
    string_gridSelectCell(row);
}

void TToolsForm::EdSearchChange() {
    // The type filter stays the same; the search text is upper-cased before it is used.
    tools().Filtered(tools().Filtr_type(), EdSearch->text().toUpper().toStdString());
    // Any column sort chosen from the header is replaced by the IDT order.
    tools().sort_tools(col_idt);
    fill_grid();
}

void TToolsForm::string_gridFixedCellClick(int column) {
    // The header section number is used directly as the table's sort column, which depends on
    // Column matching the table's sort columns.
    tools().sort_tools(column);
    fill_grid();
}

void TToolsForm::string_gridSelectCell(int row) {
    // Ignores the cell changes that fill_grid and CoBoTTClick cause, so they neither read rows nor
    // move the current tool.
    if (_filling) return;
    CoBoTT->hide();
    if (row < 0) return;
    const TTool tool = read_row(row);
    // For example, a type whose value is 2 selects the list's second item.
    CoBoTT->setCurrentIndex(tool.tool_type - 1);
}

void TToolsForm::string_gridCellClick(int row, int column) {
    // The type is chosen in the maintenance use only, and never for the "no tool" row.
    if (tools().Filtr_type() != ttUndefined || row < 0 || column != col_type) return;
    // The "no tool" row is recognised by its current tool's type. The row has already been made
    // current by the selection handler.
    if (tools().current_tool().tool_type == ttUndefined) return;
    const QRect cell = string_grid->visualRect(string_grid->model()->index(row, column));
    // Shifting the top-left corner by one pixel keeps the cell's grid lines visible around the
    // list.
    CoBoTT->setGeometry(cell.adjusted(1, 1, 0, 0));
    CoBoTT->show();
    CoBoTT->raise();
    CoBoTT->setFocus(Qt::MouseFocusReason);
}

void TToolsForm::CoBoTTClick(int item) {
    const int row = string_grid->currentRow();
    CoBoTT->hide();
    if (row < 0) return;
    TTool tool;
    {
        Filling filling(_filling);
        // The chosen text is written into the cell under Filling, so itemChanged does not store
        // the row a second time.
        string_grid->item(row, col_type)->setText(CoBoTT->itemText(item));
        tool = read_row(row);
        // The cell is rewritten with the canonical name of the type that was read, so it shows
        // what work_type_from_text understood.
        string_grid->item(row, col_type)->setText(QString::fromStdString(work_type_text(tool.tool_type)));
    }
    tools().Store(tool);
    tools().set_modified(true);
}

void TToolsForm::string_gridSetEditText(int row) {
    // Changes made by code and items without a row are not stored.
    if (_filling || row < 0) return;
    tools().Store(read_row(row));
    tools().set_modified(true);
}

void TToolsForm::BuAddClick() {
    // Clearing the search refills the grid first, so the new tool cannot be hidden by the search
    // text.
    EdSearch->clear();
    CTools& table = tools();
    // The new tool takes the dialog's type, or drill when the dialog shows every type. Its index
    // is one above the highest index in use, and its dimension is "0" so the dimension check
    // passes.
    TTool tool = empty_tool(table.Filtr_type() == ttUndefined ? ttDrill : table.Filtr_type());
    tool.tool_indx = table.get_max_indx() + 1;
    tool.tool_dimension = "0";
    table.Add(tool);
    table.Filtered(table.Filtr_type(), table.Filtr_str());
    fill_grid();
    // The new row can still be missing when the filter excludes it, and then nothing is selected.
    if (const int row = row_of(tool.tool_indx); row >= 0) {
        select_row(row);
        string_grid->scrollToItem(string_grid->item(row, col_idt), QAbstractItemView::PositionAtTop);
    }
    string_grid->setFocus(Qt::OtherFocusReason);
    table.set_modified(true);
}

void TToolsForm::BuDelClick() {
    CTools& table = tools();
    const int32_t index = table.current_indx();
    // Nothing happens without a selected row or a current tool.
    if (string_grid->currentRow() < 0 || index == -1) return;
    const TTool tool = table.current_tool();
    if (current_program) {
        // The user is asked only when some work uses the tool. For example, three users give "...
        // is used by 3 work(s) of the program. Delete it?".
        if (const int users = count_tool_users(current_program, index); users > 0) {
            const std::string question =
                rt::format("The tool \"%s\" is used by %s work(s) of the program. Delete it?",
                           {tool.tool_idt, std::to_string(users)});
            if (rt::ui().ask_yes_no({.text = question}) != rt::mr_yes) return;
        }
    }
    // The scroll position is saved before the refill and restored afterwards, so the view does not
    // jump to the top.
    const int top = string_grid->verticalScrollBar()->value();
    table.DeleteIndx(index);
    table.Filtered(table.Filtr_type(), table.Filtr_str());
    fill_grid();
    table.set_modified(true);
    string_grid->verticalScrollBar()->setValue(top);
}

bool TToolsForm::FormCloseQuery() {
    int32_t index = -1;
    // validate reports the first problem through its status and gives the tool's index in `index`.
    const TToolStatus status = tools().validate(index);
    if (status == ts_OK) return true;
    int row = row_of(index);
    // A tool hidden by the search text is brought back by clearing the search, which refills the
    // grid, and is then looked up again.
    if (row < 0 && !EdSearch->text().isEmpty()) {
        EdSearch->clear();
        row = row_of(index);
    }
    // A tool of another type than the dialog shows cannot be completed here; it must not keep
    // the dialog from closing.
    if (row < 0) return true;
    const std::string idt = tools().GetToolFromIndex(index).tool_idt;
    switch (status) {
    case ts_empty_idt:
        rt::ui().message_box({.text = "Error!!! IDT is empty!!!.", .icon = rt::MessageIcon::error});
        break;
    case ts_empty_diameter:
        rt::ui().message_box({.text = rt::format("Error!!! Tool with IDT #%s \"DIAM./THIC.\" is empty!!!.", {idt}),
                              .icon = rt::MessageIcon::error});
        break;
    case ts_empty_name:
        rt::ui().message_box({.text = rt::format("Error!!! Tool with IDT #%s \"Name\" is empty!!!.", {idt}),
                              .icon = rt::MessageIcon::error});
        break;
    default:
        break;
    }
    // The faulty tool is selected for correction, and refusing the close keeps the dialog open.
    select_row(row);
    return false;
}

void TToolsForm::done(int result) {
    // Every way of closing, Cancel included, waits until the table is valid.
    if (!FormCloseQuery()) return;
    // Edits go into the table at once; the file follows only when there were any.
    if (tools().modified()) {
        try {
            tools().save();
        } catch (const std::exception& e) {
            // A failed save is reported, but the dialog still closes with its result.
            rt::ui().message_box({.text = std::string("The tools could not be saved: ") + e.what(),
                                  .icon = rt::MessageIcon::error});
        }
    }
    TEasyForm::done(result);
}
