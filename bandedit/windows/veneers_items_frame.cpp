/*
 * Shows the shared veneer catalogue as a sortable tree edited in place and keeps its texts in the
 * user's length format. Every edit goes into CVeneersItems first; then the tree is refilled or the
 * touched row reshown, and pass_on sends Veneers_items_change from the frame's port. The same port
 * hears catalogue changes, which refill the tree and are passed on, and changes of the user's
 * format, which are copied into the list's own format and reshown. refill keeps the selected
 * veneer selected across rebuilds by its id.
 */
#include "bandedit/windows/veneers_items_frame.h"

#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "bandedit/show_exception.h"
#include "bandedit/windows/length_format.h"
#include "bandedit/windows/veneer_cell_editors.h"
#include "base/conversion_manager.h"
#include "base/event_registry.h"

namespace {

constexpr int header_height = 21;

// The list's own format, made once per module and found again by its name.
ComPtr<IFormatSettings> list_format_settings() {
    // Looked up by the name "veneer" before being added, so every frame of the module uses one
    // settings object.
    auto manager = DefaultConversionManager();
    ComPtr<IFormatSettings> format;
    if (!manager->getSettingsList()->find("veneer", format)) format = manager->addSettings("veneer", "Veneers");
    return format;
}

}  // namespace

TVeneersItemsFrame::TVeneersItemsFrame(CVeneersItems& items, QWidget* parent)
    : QWidget(parent),
      _items(items),
      _current(current_length_format()),
      _format(list_format_settings()),
      _port(make_object<CEventPort>()),
      _tree(new QTreeWidget(this)),
      _toolbar(new QToolBar(this)),
      _popupmenu(new QMenu(this)) {
    _port->on_items_change = [this] {
        refill();
        pass_on();
    };
    // The format passed in is not used; the user's format is read again through _current.
    _port->on_format_change = [this](IFormatSettings*) {
        copy_current_format();
        show_rows();
    };
    // Copied before the first rows are shown; the registry link made next lasts until the
    // destructor disconnects it.
    copy_current_format();
    ConnectEventTarget(_current.get(), _port->identity(), "format -> TVeneersItemsFrame");

    _action_add = make_action("action_add", QStringLiteral("Add"), "add");
    _action_delete = make_action("action_delete", QStringLiteral("Delete"), "remove");
    _action_edit = make_action("action_edit", QStringLiteral("Edit"), nullptr);
    _action_default = make_action("action_default", QStringLiteral("Set default"), "apply");
    connect(_action_add, &QAction::triggered, this, [this] { handle([&] { action_add(); }); });
    connect(_action_delete, &QAction::triggered, this, [this] { handle([&] { action_delete(); }); });
    connect(_action_edit, &QAction::triggered, this, [this] { handle([&] { action_edit(); }); });
    connect(_action_default, &QAction::triggered, this, [this] { handle([&] { action_default(); }); });

    _toolbar->setObjectName("toolbar");
    _toolbar->setIconSize({24, 24});
    _toolbar->addAction(_action_add);
    _toolbar->addAction(_action_delete);
    _toolbar->addSeparator();
    _toolbar->addAction(_action_edit);
    _toolbar->addSeparator();
    _toolbar->addAction(_action_default);
    const std::pair<QAction*, const char*> buttons[] = {{_action_add, "button_add"},
                                                       {_action_delete, "button_delete"},
                                                       {_action_edit, "button_edit"},
                                                       {_action_default, "button_default"}};
    // widgetForAction finds a widget only for actions already added, so the names are set after
    // the toolbar is filled.
    for (const auto& [action, name] : buttons) _toolbar->widgetForAction(action)->setObjectName(name);

    _popupmenu->setObjectName("popupmenu");
    _popupmenu->addAction(_action_add);
    _popupmenu->addAction(_action_delete);
    _popupmenu->addSeparator();
    _popupmenu->addAction(_action_edit);
    _popupmenu->addSeparator();
    _popupmenu->addAction(_action_default);

    _tree->setObjectName("treeview");
    _tree->setFrameShape(QFrame::NoFrame);
    _tree->setColumnCount(3);
    _tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Thickness"), QStringLiteral("Surplus")});
    _tree->headerItem()->setTextAlignment(TVeneerRow::thickness_column, Qt::AlignRight | Qt::AlignVCenter);
    _tree->headerItem()->setTextAlignment(TVeneerRow::surplus_column, Qt::AlignRight | Qt::AlignVCenter);
    _tree->setRootIsDecorated(false);
    _tree->setUniformRowHeights(true);
    _tree->setAllColumnsShowFocus(true);
    _tree->setSelectionMode(QAbstractItemView::SingleSelection);
    _tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    _tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    // The delegate gets the list's format; its callback sends an edited row to cell_edited with
    // errors shown.
    _tree->setItemDelegate(new TVeneerCellDelegate(_tree, _format, [this](TVeneerRow& row) {
        handle([&] { cell_edited(row); });
    }));
    _tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* header = _tree->header();
    header->setFixedHeight(header_height);
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(TVeneerRow::name_column, 150);
    header->resizeSection(TVeneerRow::thickness_column,
                          std::max(90, header->sectionSizeHint(TVeneerRow::thickness_column)));
    // The panel holds the three columns whole: no caption cut, no column behind a scroll bar.
    // The last column stretches, but never below its own size.
    const int surplus =
        std::max(header->sectionSize(TVeneerRow::surplus_column), header->sectionSizeHint(TVeneerRow::surplus_column));
    // Example: with the thickness at 90, the surplus at 80, a 1-pixel frame and a 16-pixel scroll
    // bar, the minimum is 150 + 90 + 80 + 2 + 16 = 338 pixels.
    _tree->setMinimumWidth(header->sectionSize(TVeneerRow::name_column) +
                           header->sectionSize(TVeneerRow::thickness_column) + surplus + 2 * _tree->frameWidth() +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // Every click flips the order, also on another column: rows ascending by name, then a
        // click on Thickness sorts by thickness descending.
        _ascending = !_ascending;
        sort_by(column);
    });
    connect(_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { _popupmenu->exec(_tree->viewport()->mapToGlobal(at)); });
    connect(_tree, &QTreeWidget::currentItemChanged, this, [this] { update_actions(); });
    connect(_tree, &QTreeWidget::itemSelectionChanged, this, [this] { update_actions(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_toolbar);
    layout->addWidget(_tree);
    // Filled last, once the actions exist, because show_rows and select_row update them.
    refill();
}

TVeneersItemsFrame::~TVeneersItemsFrame() {
    DisconnectEventTarget(_current.get(), _port->identity());
    _port->close();
}

QAction* TVeneersItemsFrame::make_action(const char* name, const QString& caption, const char* icon) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    action->setStatusTip(caption);
    if (icon) action->setIcon(QIcon(QStringLiteral(":/bandedit/%1.svg").arg(QLatin1String(icon))));
    return action;
}

template <class F>
void TVeneersItemsFrame::handle(F&& f) {
    run_showing_errors(std::forward<F>(f));
}

void TVeneersItemsFrame::copy_current_format() {
    // Style, units and flags come from the user's format; the precision gets one more, so a user's
    // 2 decimals show as 3 here.
    _format->setStyleObject(_current->getStyleObject());
    _format->setUnitsObject(_current->getUnitsObject());
    _format->setFlags(_current->getFlags());
    _format->setPrecision(_current->getPrecision() + 1);
}

void TVeneersItemsFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    handle([&] { refill(); });
}

void TVeneersItemsFrame::refill() {
    const TVeneerRow* selected = first_selected();
    const GUID keep = selected ? selected->veneer._id : GUID{};
    // clear deletes the rows, hence the id kept above; painting is off while the rows are rebuilt
    // and sorted.
    _tree->setUpdatesEnabled(false);
    _tree->clear();
    for (const TVeneer& veneer : _items.items()) _tree->addTopLevelItem(new TVeneerRow(veneer));
    show_rows();
    // A negative sortColumn falls back to the name column; otherwise the column sorted last stays.
    sort_by(_tree->sortColumn() < 0 ? TVeneerRow::name_column : _tree->sortColumn());
    _tree->setUpdatesEnabled(true);
    select_row(keep);
}

void TVeneersItemsFrame::show_rows() {
    for (int i = 0; i < _tree->topLevelItemCount(); ++i) {
        auto* row = static_cast<TVeneerRow*>(_tree->topLevelItem(i));
        row->show(_format.get(), row->veneer._id == _items.default_id());
    }
    update_actions();
}

void TVeneersItemsFrame::sort_by(int column) {
    const Qt::SortOrder order = _ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // Sorting is not left on in the tree, so refill and header clicks sort by hand and the
    // indicator is set to match.
    _tree->sortItems(column, order);
    _tree->header()->setSortIndicator(column, order);
}

TVeneerRow* TVeneersItemsFrame::first_selected() const {
    const auto rows = _tree->selectedItems();
    return rows.isEmpty() ? nullptr : static_cast<TVeneerRow*>(rows.front());
}

// The row of the id, or the first row: a row is always selected.
void TVeneersItemsFrame::select_row(const GUID& id) {
    // With no match the first row stays chosen; an empty tree gives null and no current item.
    QTreeWidgetItem* chosen = _tree->topLevelItem(0);
    for (int i = 0; i < _tree->topLevelItemCount(); ++i)
        if (static_cast<TVeneerRow*>(_tree->topLevelItem(i))->veneer._id == id) chosen = _tree->topLevelItem(i);
    if (chosen) _tree->setCurrentItem(chosen);
    update_actions();
}

void TVeneersItemsFrame::update_actions() {
    const auto selected = _tree->selectedItems();
    const TVeneerRow* first = first_selected();
    // Add follows the current item, Edit and Set default need exactly one selected row, and Delete
    // is off for the default veneer.
    _action_add->setEnabled(_tree->currentItem() != nullptr);
    _action_edit->setEnabled(selected.size() == 1);
    _action_default->setEnabled(selected.size() == 1);
    _action_delete->setEnabled(first && first->veneer._id != _items.default_id());
}

void TVeneersItemsFrame::pass_on() { send_items_change(event_identity()); }

void TVeneersItemsFrame::action_add() {
    // The new veneer is stored before refill, so it is among the new rows when select_row looks
    // for its id.
    const TVeneer veneer = _items.default_item();
    _items.put_item(veneer);
    refill();
    select_row(veneer._id);
    pass_on();
}

void TVeneersItemsFrame::action_delete() {
    TVeneerRow* row = first_selected();
    if (!row || !_items.delete_item(row->veneer._id)) return;
    // The position is taken before the row is deleted; deleting a QTreeWidgetItem also takes it
    // out of the tree.
    const int at = _tree->indexOfTopLevelItem(row);
    delete row;
    // The row now at the same place is selected, or the last row. Example: deleting index 4 of 5
    // rows leaves 4, and min(4, 3) selects index 3; an empty tree gives -1 and no current row.
    if (QTreeWidgetItem* next = _tree->topLevelItem(std::min(at, _tree->topLevelItemCount() - 1)))
        _tree->setCurrentItem(next);
    update_actions();
    pass_on();
}

void TVeneersItemsFrame::action_edit() {
    if (TVeneerRow* row = first_selected()) _tree->editItem(row, std::max(_tree->currentColumn(), 0));
}

void TVeneersItemsFrame::action_default() {
    TVeneerRow* row = first_selected();
    // A refused change leaves the rows as they are and tells no one.
    if (!row || !_items.set_default(row->veneer._id)) return;
    show_rows();
    pass_on();
}

void TVeneersItemsFrame::cell_edited(TVeneerRow& row) {
    // The delegate has already changed row.veneer; the catalogue stores it, the row's texts are
    // redone and pass_on tells the frame's targets.
    _items.put_item(row.veneer);
    row.show(_format.get(), row.veneer._id == _items.default_id());
    pass_on();
}
