/*
 * Fills and reads a three-column tree of the project's entities. show_project flattens the entity
 * hierarchy into rows tagged with their depth and compares their text form with what was last
 * shown. It rebuilds only on a difference, then restores expanded branches and the current row by
 * uid. Each item keeps its entity's uid under a user role in column 0, and every selection and
 * current-row query finds entities in the project through it. The _filling flag marks changes made
 * by the code, so the selection callback fires only for the user's own edits.
 */
#include "platform/host/gui/entity_tree.h"

#include <QHeaderView>
#include <algorithm>
#include <set>

#include "platform/host/gui/length_text.h"
#include "platform/host/gui/unnamed_entity.h"

namespace host {
namespace {

constexpr int uid_role = Qt::UserRole;

// Only parts and blocks show a size, and an all-zero size shows as empty text rather than zeros.
std::string size_text(IFormatSettings& format, const EntityState& s) {
    if (s.kind != EntityKind::part && s.kind != EntityKind::block) return {};
    if (s.size.x == 0 && s.size.y == 0 && s.size.z == 0) return {};
    return lengths_text(format, s.size);
}

struct Row {
    CEntity* entity;
    std::string caption;
    bool named;  // the caption is the entity's own, not the window's description of it
    std::string kind;
    std::string size;
    int depth;
};

struct TreeSource {
    Host& host;
    std::map<GUID, LinkSource> links;
    ComPtr<IFormatSettings> format;
};

// Depth-first and pre-order: each entity's row is directly followed by its descendants' rows, one
// depth deeper, which the rebuild's parent stack relies on.
void collect(TreeSource& source, const std::vector<ComPtr<CEntity>>& entities, int depth, std::vector<Row>& rows) {
    for (const auto& e : entities) {
        std::string caption = source.host.caption(*e);
        const bool named = !caption.empty();
        if (!named) caption = unnamed_entity_caption(*e, source.links);
        rows.push_back(
            {e.get(), std::move(caption), named, kind_name(e->kind()), size_text(*source.format, e->state()), depth});
        collect(source, e->children(), depth + 1, rows);
    }
}

// The '*' prefix keeps an unnamed row's line different from a named row with the same caption, so
// a change between the two still counts as a difference.
std::string line_of(const Row& row) {
    return std::to_string(row.depth) + "\t" + row.entity->uid_text() + "\t" + (row.named ? "" : "*") + row.caption +
           "\t" + row.kind + "\t" + row.size;
}

}  // namespace

EntityTree::EntityTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("entityTree");
    setColumnCount(3);
    setHeaderLabels({"Entity", "Kind", "Size"});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!_filling && on_selection_edited) on_selection_edited();
    });
}

template <class F>
void EntityTree::filling(F&& fill) {
    // The old value is restored rather than false, so nested fills keep the flag set until the
    // outermost one ends.
    const bool was = std::exchange(_filling, true);
    fill();
    _filling = was;
}

void EntityTree::show_project(Host& host) {
    std::vector<Row> rows;
    TreeSource source{host, links_into(host.project()), host.application().GetFormatSettings()};
    collect(source, host.project().entities(), 0, rows);
    std::vector<std::string> shown;
    shown.reserve(rows.size());
    for (const Row& row : rows) shown.push_back(line_of(row));
    // Identical lines mean nothing visible changed; skipping the rebuild leaves selection,
    // expansion and scrolling untouched.
    if (shown == _shown) return;
    _shown = std::move(shown);

    std::set<QString> open;
    // Expanded branches and the current row are remembered by uid, because clear below destroys
    // every item.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded()) open.insert((*it)->data(0, uid_role).toString());
    const QString current = currentItem() ? currentItem()->data(0, uid_role).toString() : QString();
    const bool first_time = topLevelItemCount() == 0;

    filling([&] {
        clear();
        std::vector<QTreeWidgetItem*> parents;
        for (const Row& row : rows) {
            // Cutting the stack to the row's depth leaves its parent last: after a row at depth 2,
            // a row at depth 1 cuts the stack to one item and becomes a child of that depth-0 row.
            parents.resize(static_cast<size_t>(row.depth));
            auto* item = parents.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
            const QString uid = QString::fromStdString(row.entity->uid_text());
            item->setText(0, QString::fromStdString(row.caption));
            // Works blocks and meshes the plug-ins draw have no names: what is shown is ours.
            if (!row.named) item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
            item->setText(1, QString::fromStdString(row.kind));
            item->setText(2, QString::fromStdString(row.size));
            item->setData(0, uid_role, uid);
            // Groups show their members at first; later the user's choice stays.
            item->setExpanded(first_time ? row.entity->kind() == EntityKind::group : open.count(uid) > 0);
            // NoUpdate restores the current row without changing the selection, which
            // show_selection sets separately.
            if (uid == current) setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            parents.push_back(item);
        }
    });
    resizeColumnToContents(1);
    resizeColumnToContents(2);
}

void EntityTree::show_selection(const std::vector<ComPtr<CEntity>>& entities) {
    filling([&] {
        std::set<QString> selected;
        for (const auto& e : entities) selected.insert(QString::fromStdString(e->uid_text()));
        for (QTreeWidgetItemIterator it(this); *it; ++it) {
            const bool on = selected.count((*it)->data(0, uid_role).toString()) > 0;
            // Only items whose state differs are touched, so unchanged rows emit no selection
            // changes.
            if ((*it)->isSelected() != on) (*it)->setSelected(on);
        }
    });
}

void EntityTree::show_current(const CEntity& entity) {
    if (QTreeWidgetItem* item = item_of(entity.uid_text()))
        filling([&] { setCurrentItem(item, 0, QItemSelectionModel::NoUpdate); });
}

std::vector<CEntity*> EntityTree::selected_entities(const CProject& project,
                                                    const std::vector<ComPtr<CEntity>>& previous) const {
    std::vector<CEntity*> in_tree;
    // The item iterator needs a non-const tree; uids that no longer resolve in the project are
    // dropped.
    for (QTreeWidgetItemIterator it(const_cast<EntityTree*>(this), QTreeWidgetItemIterator::Selected); *it; ++it)
        if (CEntity* e = project.find((*it)->data(0, uid_role).toString().toStdString())) in_tree.push_back(e);
    std::vector<CEntity*> out;
    // With previous B, A and tree selection A, B, C, this keeps B, A and the loop below appends C.
    for (const auto& e : previous)
        if (std::find(in_tree.begin(), in_tree.end(), e.get()) != in_tree.end()) out.push_back(e.get());
    for (CEntity* e : in_tree)
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

CEntity* EntityTree::current_entity(const CProject& project) const {
    const QTreeWidgetItem* item = currentItem();
    return item ? project.find(item->data(0, uid_role).toString().toStdString()) : nullptr;
}

QTreeWidgetItem* EntityTree::item_of(const std::string& uid) const {
    const QString text = QString::fromStdString(uid);
    for (QTreeWidgetItemIterator it(const_cast<EntityTree*>(this)); *it; ++it)
        if ((*it)->data(0, uid_role).toString() == text) return *it;
    return nullptr;
}

}  // namespace host
