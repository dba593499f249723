/*
 * Shows the template library as a tree and carries out the panel's commands on it. Each item holds
 * its caption and, under catalog_role, a folder flag; entry_of turns an item into the LibraryEntry
 * path that every library call takes. Each command builds a new TemplateLibrary on the configured
 * folder and calls it before changing the tree, inside one guarded block, so the tree step is
 * skipped when the library call does not return. The whole tree is filled on a non-spontaneous
 * show, on Refresh and after template_write, while a folder's double click rescans only that
 * folder.
 */
#include "cnc/view/templates_frame.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cnc/config/config.h"
#include "cnc/editor/program_templates.h"
#include "base/ui/guarded_handler.h"

// Loads the icons under ":/cnc_view/"; it stays outside any namespace because Q_INIT_RESOURCE
// cannot be used inside one.
static void init_template_icons() { Q_INIT_RESOURCE(templates_frame); }

// The tree with the item of a model index at hand, for the in-place editor's delegate.
class TemplatesTree : public QTreeWidget {
public:
    using QTreeWidget::itemFromIndex;
    using QTreeWidget::QTreeWidget;
};

namespace {

constexpr int catalog_role = Qt::UserRole;  // true for a folder node

// An item without this data reads as a template, because an empty QVariant converts to false.
bool is_folder(const QTreeWidgetItem* node) { return node->data(0, catalog_role).toBool(); }

// Walks up to the root and puts each caption in front, so a template in folder "Hinges" gives
// names {"Hinges", "Cup hinge 35"}; the folder flag is the node's own.
LibraryEntry entry_of(const QTreeWidgetItem* node) {
    LibraryEntry entry{{}, is_folder(node)};
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        entry.names.insert(entry.names.begin(), n->text(0).toStdString());
    return entry;
}

// A new library on each call, so a changed dir_templates takes effect with the next command.
TemplateLibrary library() { return TemplateLibrary(GetConfig()->get_dir_templates()); }

// For example, "template_folder" becomes ":/cnc_view/template_folder.svg".
QIcon icon(const char* name) { return QIcon(QStringLiteral(":/cnc_view/%1.svg").arg(QLatin1String(name))); }

// Plain selection painting; the one place the tree's look is set.
void style_tree(QTreeWidget* tree) { tree->setAllColumnsShowFocus(true); }

// The in-place editor's text goes to the frame, which renames on disk before the caption.
class NodeNameDelegate : public QStyledItemDelegate {
public:
    // Parented to the tree, which deletes it.
    NodeNameDelegate(TTemplatesFrame* frame, TemplatesTree* tree) : QStyledItemDelegate(tree), _frame(frame), _tree(tree) {}

    // Writes nothing to the model; the caption changes only in tree_newText, after the rename on
    // disk. Editors that are not line edits are ignored.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) _frame->tree_newText(_tree->itemFromIndex(index), line->text());
    }

private:
    TTemplatesFrame* _frame;
    TemplatesTree* _tree;
};

}  // namespace

TTemplatesFrame::TTemplatesFrame(QWidget* parent) : QWidget(parent), _tree(new TemplatesTree(this)) {
    init_template_icons();
    _tree->setObjectName("tree");
    _tree->setHeaderHidden(true);
    _tree->setColumnCount(1);
    _tree->setIndentation(23);
    _tree->setUniformRowHeights(true);
    // The double-click handler toggles expansion itself after rescanning, so Qt must not toggle it
    // as well.
    _tree->setExpandsOnDoubleClick(false);
    // Renames start with a click on the selected item or the platform's edit key.
    _tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    _tree->setItemDelegate(new NodeNameDelegate(this, _tree));
    _tree->setContextMenuPolicy(Qt::CustomContextMenu);
    _tree->installEventFilter(this);
    // Mouse presses reach the viewport and key presses reach the tree, so both are filtered.
    _tree->viewport()->installEventFilter(this);
    style_tree(_tree);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_tree);

    _action_new = make_action("action_new", "New folder", "template_new_folder");
    _action_rename = make_action("action_rename", "Rename", "template_rename");
    _action_delete = make_action("action_delete", "Delete", "template_delete");
    _action_refresh = make_action("action_refresh", "Refresh", "template_refresh");
    connect(_action_new, &QAction::triggered, this, &TTemplatesFrame::action_new_execute);
    connect(_action_rename, &QAction::triggered, this, &TTemplatesFrame::action_rename_execute);
    connect(_action_delete, &QAction::triggered, this, &TTemplatesFrame::action_delete_execute);
    connect(_action_refresh, &QAction::triggered, this, &TTemplatesFrame::action_refreshExecute);

    _popup = new QMenu(this);
    _popup->setObjectName("popupTemp");
    _popup->addActions({_action_new, _action_rename, _action_delete, _action_refresh});
    // Enablement is worked out each time the menu opens.
    connect(_popup, &QMenu::aboutToShow, this, &TTemplatesFrame::popupTempPopup);
    connect(_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { _popup->popup(_tree->viewport()->mapToGlobal(at)); });
    connect(_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { tree_dblClick(node); });
}

TTemplatesFrame::~TTemplatesFrame() = default;

QTreeWidget* TTemplatesFrame::tree() const { return _tree; }

QAction* TTemplatesFrame::make_action(const char* name, const QString& caption, const char* icon_name) {
    auto* action = new QAction(icon(icon_name), caption, this);
    action->setObjectName(name);
    addAction(action);
    return action;
}

// ---- the tree ----------------------------------------------------------------------------------

QTreeWidgetItem* TTemplatesFrame::add_node(QTreeWidgetItem* parent, const TemplateNode& node) {
    // A null parent puts the item at the top level.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(_tree);
    item->setText(0, QString::fromStdString(node.caption));
    item->setData(0, catalog_role, node.folder);
    item->setIcon(0, icon(node.folder ? "template_folder" : "template_file"));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Recurses through add_nodes, so the item depth follows the scanned tree.
    add_nodes(item, node.children);
    return item;
}

void TTemplatesFrame::add_nodes(QTreeWidgetItem* parent, const std::vector<TemplateNode>& nodes) {
    for (const TemplateNode& node : nodes) add_node(parent, node);
}

void TTemplatesFrame::fill_tree() {
    // Updates are off while the tree is cleared and refilled, so it does not repaint for each
    // item; they come back outside the guarded call.
    _tree->setUpdatesEnabled(false);
    _tree->clear();
    ui::run_guarded([&] { add_nodes(nullptr, library().scan()); });
    _tree->setUpdatesEnabled(true);
}

LibraryEntry TTemplatesFrame::focused_path() const {
    const QTreeWidgetItem* node = _tree->currentItem();
    return node ? entry_of(node) : LibraryEntry{};
}

// Matches the names level by level. Every level but the last must be a folder, and the last must
// have entry.folder's kind. The first sibling with the same caption and kind wins. A level without
// a match, or an empty names list, gives null.
QTreeWidgetItem* TTemplatesFrame::node_at(const LibraryEntry& entry) const {
    QTreeWidgetItem* found = nullptr;
    for (std::size_t i = 0; i < entry.names.size(); ++i) {
        const bool folder = i + 1 < entry.names.size() || entry.folder;
        const int count = found ? found->childCount() : _tree->topLevelItemCount();
        QTreeWidgetItem* match = nullptr;
        for (int k = 0; k < count && !match; ++k) {
            QTreeWidgetItem* node = found ? found->child(k) : _tree->topLevelItem(k);
            if (is_folder(node) == folder && node->text(0).toStdString() == entry.names[i]) match = node;
        }
        if (!match) return nullptr;
        found = match;
    }
    return found;
}

void TTemplatesFrame::focus_node(QTreeWidgetItem* node) {
    // Ancestors are expanded first, so scrollToItem can reach the node.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
    _tree->setCurrentItem(node);
    _tree->scrollToItem(node);
    _tree->setFocus();
}

// ---- commands ----------------------------------------------------------------------------------

void TTemplatesFrame::action_new_execute() {
    ui::run_guarded([&] {
        QTreeWidgetItem* focused = _tree->currentItem();
        // The new folder goes into the focused folder, else beside the focused template, else at
        // the top when nothing is focused.
        QTreeWidgetItem* parent = !focused || is_folder(focused) ? focused : focused->parent();
        const std::string name = library().new_folder(parent ? entry_of(parent) : LibraryEntry{});
        // The node takes the name new_folder returns, not one chosen here.
        QTreeWidgetItem* node = add_node(parent, {name, true, {}});
        if (focused) focused->setExpanded(true);
        focus_node(node);
    });
}

void TTemplatesFrame::action_rename_execute() {
    if (QTreeWidgetItem* node = _tree->currentItem()) _tree->editItem(node, 0);
}

void TTemplatesFrame::tree_newText(QTreeWidgetItem* node, const QString& text) {
    // Unchanged text makes no disk call; _renaming stops a second commit while the refusal message
    // is showing.
    if (!node || _renaming || text == node->text(0)) return;
    _renaming = true;
    ui::run_guarded([&] {
        // entry_of runs before setText, so the rename gets the old path.
        library().rename(entry_of(node), text.toStdString());
        node->setText(0, text);
    });
    _renaming = false;
}

void TTemplatesFrame::action_delete_execute() {
    QTreeWidgetItem* node = _tree->currentItem();
    if (!node) return;
    ui::run_guarded([&] {
        // The item, with its children, is deleted only when remove reports success.
        if (library().remove(entry_of(node))) delete node;
    });
}

void TTemplatesFrame::popupTempPopup() {
    const bool focused = _tree->currentItem() != nullptr;
    _action_rename->setEnabled(focused);
    _action_delete->setEnabled(focused);
    _action_new->setEnabled(true);
    _action_refresh->setEnabled(true);
}

void TTemplatesFrame::tree_dblClick(QTreeWidgetItem* node) {
    if (!node) return;
    // Made current first, because template_read works on the current item.
    _tree->setCurrentItem(node);
    if (!is_folder(node)) {
        template_read();
        return;
    }
    ui::run_guarded([&] {
        // The scan runs before the old children are taken, so a failing scan leaves them in place.
        const std::vector<TemplateNode> nodes = library().scan(entry_of(node));
        qDeleteAll(node->takeChildren());
        add_nodes(node, nodes);
    });
    node->setExpanded(!node->isExpanded());
}

void TTemplatesFrame::template_read() {
    const QTreeWidgetItem* node = _tree->currentItem();
    // Does nothing without an editor, without a current item, or on a folder.
    if (!_editor || !node || is_folder(node)) return;
    ui::run_guarded([&] { insert_template(_editor, library().path_of(entry_of(node))); });
}

void TTemplatesFrame::template_write() {
    if (!_editor) return;
    ui::run_guarded([&] {
        // One library object both saves and finds the new file's entry, so both see the same
        // folder.
        const TemplateLibrary templates = library();
        // The focused node's place decides where the group is saved; no file means nothing was
        // saved, and the tree stays as it is.
        const std::optional<std::filesystem::path> file = save_group_as_template(_editor, templates, focused_path());
        if (!file) return;
        fill_tree();
        if (const std::optional<LibraryEntry> entry = templates.entry_of(*file))
            if (QTreeWidgetItem* node = node_at(*entry)) focus_node(node);
    });
}

// ---- events ------------------------------------------------------------------------------------

void TTemplatesFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore, and do not rescan.
    if (!event->spontaneous()) fill_tree();
}

bool TTemplatesFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press beside every node lets go of the focused one, so New folder works at the top.
        if (!_tree->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            _tree->setCurrentItem(nullptr);
            _tree->clearSelection();
        }
    } else if (watched == _tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            action_new_execute();
            // Consumed, so the tree does not handle Insert itself.
            return true;
        }
        // Without a current item, Delete goes on to the tree.
        if (key == Qt::Key_Delete && _tree->currentItem()) {
            action_delete_execute();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
