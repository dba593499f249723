/*
 * Serves the model tree to Qt views from a tree of Node objects that mirrors the program's element
 * hierarchy. Each QModelIndex carries its Node in internalPointer, and a node's row is its
 * position in its parent's children. rebuild keeps the node set when fits finds every element in
 * its place, putting fresh series copies in through take_elements; otherwise it resets the model
 * and rebuilds it with add_children. data reads every role from the element on each call. look
 * bundles those reads so that rows_changed can compare them with what note_painted stored, and a
 * live Reading caches one Look per node.
 */
#include "cnc/view/tree_model.h"

#include <QColor>
#include <QIcon>
#include <QMimeData>

#include <array>
#include <optional>

#include "base/ui/blend_colors.h"
#include "cnc/view/tree_node_texts.h"

// Kept at global scope because Q_INIT_RESOURCE may not be used inside a namespace; icon calls it
// once, before its first load from the ":/cnc_view/" paths.
static void init_tree_icons() { Q_INIT_RESOURCE(tree_frame); }

// identity is compared by index_of; row is set by add_children and used by index_of(Node*);
// painted stays empty until note_painted, so rows_changed treats a row that never painted as
// changed.
struct TTreeModel::Node {
    ComPtr<IEntityCNC> entity;
    IInterface* identity = nullptr;  // the entity's, for finding a node without asking each entity
    Node* parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
    std::optional<Look> painted;
};

namespace {

// Built once on first use: names[i] is loaded as icon i, so the names must follow the TTreeIcon
// order from ti_group. Any value outside 0 to ti_count-1 gets an empty icon.
const QIcon& icon(TTreeIcon which) {
    static const std::array<QIcon, ti_count> icons = [] {
        init_tree_icons();
        const char* names[ti_count] = {"tree_group",      "tree_drill_front", "tree_drill_left", "tree_drill_down",
                                       "tree_drill_right", "tree_drill_up",    "tree_drill_back", "tree_path_line",
                                       "tree_line_mill",  "tree_arc",         "tree_bezier",     "tree_path",
                                       "tree_line_saw",   "tree_helper"};
        std::array<QIcon, ti_count> list;
        for (int i = 0; i < ti_count; ++i) list[i] = QIcon(QStringLiteral(":/cnc_view/%1.svg").arg(names[i]));
        return list;
    }();
    static const QIcon none;
    return which >= 0 && which < ti_count ? icons[which] : none;
}

// A node whose element left the program (the tree is rebuilt right after such a change) shows
// its name only: evaluating it would need the program it no longer belongs to.
bool attached(const ComPtr<IEntityCNC>& e) { return e && e->get_parent(); }

}  // namespace

TTreeModel::TTreeModel(QObject* parent) : QAbstractItemModel(parent), _root(std::make_unique<Node>()) {}

TTreeModel::~TTreeModel() = default;

// Depth first. Each child's parent pointer stays valid after the push_back, because the vector
// moves only the unique_ptr and never the Node itself.
void TTreeModel::add_children(Node& node) {
    const ComPtr<IEntityCNC>& e = node.entity;
    const int count = e->get_count();
    node.children.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<Node>();
        child->entity = e->get_item(i);
        child->identity = InnerObject(child->entity).get();
        child->parent = &node;
        child->row = i;
        add_children(*child);
        node.children.push_back(std::move(child));
    }
}

// Counts must match at every level. A different pointer is accepted only when both the old and the
// new element are resultant. Example: a group of 3 whose second child is a new series copy gives
// true with copies_replaced set; a fourth child gives 4 != 3 and false.
bool TTreeModel::fits(const ComPtr<IEntityCNC>& element, const Node& node, bool& copies_replaced) const {
    const int count = element->get_count();
    if (count != static_cast<int>(node.children.size())) return false;
    for (int i = 0; i < count; ++i) {
        const ComPtr<IEntityCNC> item = element->get_item(i);
        const Node& old = *node.children[static_cast<std::size_t>(i)];
        // The node holds its element, so an equal pointer is the same element. Series copies are
        // made anew by every refresh: a copy in a copy's place takes over its row.
        if (item.get() != old.entity.get()) {
            if (!item->get_resultant() || !old.entity->get_resultant()) return false;
            copies_replaced = true;
        }
        if (!fits(item, old, copies_replaced)) return false;
    }
    return true;
}

// Walks the shape fits has just confirmed, so get_item(i) exists for each i. Row, parent and
// painted are kept, so the view sees no reset.
void TTreeModel::take_elements(Node& node) {
    const ComPtr<IEntityCNC>& e = node.entity;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        Node& child = *node.children[i];
        ComPtr<IEntityCNC> item = e->get_item(static_cast<int>(i));
        if (item.get() != child.entity.get()) {
            child.entity = std::move(item);
            child.identity = InnerObject(child.entity).get();
        }
        take_elements(child);
    }
}

// A different program, or a nil one, always takes the reset path. A false return means the view
// was reset; with a nil program the root has no children and rowCount is 0.
bool TTreeModel::rebuild(const ComPtr<IProgramCNC>& program) {
    // Most edits leave every element in its place: the rows stay, and as they read their element
    // when painted, the view only has to paint again those that changed.
    bool copies_replaced = false;
    if (program && _root && same_entity(_root->entity, program) && fits(_root->entity, *_root, copies_replaced)) {
        if (copies_replaced) take_elements(*_root);
        return true;
    }
    // The view's indexes hold raw Node pointers. Replacing _root without the reset would leave
    // them pointing at freed nodes.
    beginResetModel();
    _root = std::make_unique<Node>();
    _root->entity = program;
    if (program) add_children(*_root);
    endResetModel();
    return false;
}

// One signal over the whole top level: with 5 rows it spans index(0,0) to index(4,0). An empty
// tree emits nothing.
void TTreeModel::top_rows_changed() {
    if (const int rows = rowCount(); rows > 0) emit dataChanged(index(0, 0), index(rows - 1, 0));
}

// Without a Reading, every call evaluates five roles. With one, try_emplace keyed by node fills
// the entry only on the first call, and later calls return that Look even if the element changed
// meanwhile.
TTreeModel::Look TTreeModel::look(const QModelIndex& index) const {
    const auto read = [&]() -> Look {
        return {data(index, Qt::DisplayRole), data(index, Qt::ForegroundRole), data(index, Qt::CheckStateRole),
                data(index, bold_role), data(index, Qt::DecorationRole).value<QIcon>().cacheKey()};
    };
    if (!_reading) return read();
    const auto [known, first] = _reading->_looks.try_emplace(node_of(index));
    if (first) known->second = read();
    return known->second;
}

// Only reports rows; painted is updated later by note_painted, when the row actually paints.
bool TTreeModel::rows_changed(const std::vector<QModelIndex>& rows) {
    bool any = false;
    for (const QModelIndex& row : rows) {
        const Node* node = node_of(row);
        if (node->painted && *node->painted == look(row)) continue;
        any = true;
        emit dataChanged(row, row);
    }
    return any;
}

void TTreeModel::note_painted(const QModelIndex& index) {
    if (index.isValid()) node_of(index)->painted = look(index);
}

// Only the previous and the new focused node are signalled, and only for ForegroundRole, since
// colour paints the focused element blue. Each index_of call searches the whole tree.
void TTreeModel::set_focused(const ComPtr<IEntityCNC>& entity) {
    if (same_entity(entity, _focused)) return;
    const QModelIndex before = index_of(_focused);
    _focused = entity;
    if (before.isValid()) emit dataChanged(before, before, {Qt::ForegroundRole});
    const QModelIndex now = index_of(_focused);
    if (now.isValid()) emit dataChanged(now, now, {Qt::ForegroundRole});
}

// The invalid index stands for the root, so index and rowCount with the default parent address the
// top-level rows.
TTreeModel::Node* TTreeModel::node_of(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : _root.get();
}

// Both null and the root map to an invalid index, which is the parent Qt expects for top-level
// rows.
QModelIndex TTreeModel::index_of(const Node* node) const {
    return node && node != _root.get() ? createIndex(node->row, 0, const_cast<Node*>(node)) : QModelIndex();
}

ComPtr<IEntityCNC> TTreeModel::entity(const QModelIndex& index) const {
    return index.isValid() ? node_of(index)->entity : nullptr;
}

QModelIndex TTreeModel::index_of(const ComPtr<IEntityCNC>& entity) const {
    if (!entity) return {};
    // The first in the order of for_each; the tree is searched after every change, so no callbacks.
    const IInterface* identity = InnerObject(entity).get();
    const auto find = [identity](const auto& self, const Node& node) -> const Node* {
        for (const auto& child : node.children) {
            if (child->identity == identity) return child.get();
            if (const Node* found = self(self, *child)) return found;
        }
        return nullptr;
    };
    return index_of(find(find, *_root));
}

// Preorder: each parent is visited before its children; the root itself is not visited.
void TTreeModel::for_each(const std::function<void(const QModelIndex&, const ComPtr<IEntityCNC>&)>& visit) const {
    const auto walk = [&](const auto& self, const Node& node) -> void {
        for (const auto& child : node.children) {
            visit(index_of(child.get()), child->entity);
            self(self, *child);
        }
    };
    walk(walk, *_root);
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = node_of(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size())) return {};
    return index_of(node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? index_of(node_of(child)->parent) : QModelIndex();
}

int TTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return static_cast<int>(node_of(parent)->children.size());
}

int TTreeModel::columnCount(const QModelIndex&) const { return 1; }

// Red for errors and green for inherited elements are returned unfaded. Otherwise the base is blue
// when focused, dark red when resultant, else black, blended 0.4 toward white once when not
// exported and once more when inactive.
QVariant TTreeModel::colour(const ComPtr<IEntityCNC>& e) const {
    // The errors shown are those of the values the element gives now.
    e->check_errors();
    if (e->get_total_has_error()) return QColor(Qt::red);
    if (e->get_is_inherited()) return QColor(0, 128, 0);
    QColor c = same_entity(e, _focused) ? QColor(Qt::blue) : e->get_total_resultant() ? QColor(128, 0, 0) : QColor(Qt::black);
    if (!e->get_total_exportToCnc()) c = BlendColors(c, Qt::white, 0.4);
    if (!e->get_total_active()) c = BlendColors(c, Qt::white, 0.4);
    return c;
}

// EditRole gives the bare name, so the rename editor opens on the name rather than the summary
// line.
QVariant TTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ComPtr<IEntityCNC>& e = node_of(index)->entity;
    if (role == Qt::EditRole) return QString::fromStdString(e->get_name());
    // A detached element answers DisplayRole with its name and every other role with nothing, so
    // it is never evaluated.
    if (!attached(e)) return role == Qt::DisplayRole ? QVariant(QString::fromStdString(e->get_name())) : QVariant();
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(tree_node_text(e));
        case Qt::ToolTipRole: return QString::fromStdString(tree_node_hint(e));
        case Qt::DecorationRole: return icon(tree_node_icon(e));
        case Qt::ForegroundRole: return colour(e);
        case Qt::CheckStateRole:
            // Resultant elements show no box, matching flags, which leaves ItemIsUserCheckable off
            // for them. The box shows the element's own flag, while colour uses the total flag.
            if (e->get_total_resultant()) return {};
            return e->get_exportToCnc() ? Qt::Checked : Qt::Unchecked;
        case bold_role:
            return supports<IGroupCNC>(e) || supports<ISetupGroupCNC>(e) || e->get_count() > 0;
        default: return {};
    }
}

// Emits no dataChanged itself; it only hands the edit to the callback. Any state other than
// Unchecked, including PartiallyChecked, counts as checked. Without a callback the edit is
// refused.
bool TTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const ComPtr<IEntityCNC> e = entity(index);
    if (!e) return false;
    if (role == Qt::CheckStateRole && on_checked) {
        on_checked(e, value.toInt() != Qt::Unchecked);
        return true;
    }
    if (role == Qt::EditRole && on_new_text) {
        on_new_text(e, value.toString().toStdString());
        return true;
    }
    return false;
}

// An invalid index is the empty space below the rows, so drops there are allowed; every node can
// be edited, dragged and dropped on.
Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                      Qt::ItemIsDropEnabled;
    const ComPtr<IEntityCNC>& e = node_of(index)->entity;
    if (attached(e) && !e->get_total_resultant()) f |= Qt::ItemIsUserCheckable;
    return f;
}

QStringList TTreeModel::mimeTypes() const { return {drag_format}; }

// Only the first index is packed, as its element's id; an empty list gives no data.
QMimeData* TTreeModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    // The tree moves its focused element; the data only says that the drag is the tree's.
    auto* data = new QMimeData;
    data->setData(drag_format, QByteArray::fromStdString(node_of(indexes.first())->entity->get_id()));
    return data;
}

// Drags and drops only move nodes; copying is not offered.
Qt::DropActions TTreeModel::supportedDropActions() const { return Qt::MoveAction; }
Qt::DropActions TTreeModel::supportedDragActions() const { return Qt::MoveAction; }
