#pragma once
// The items of the model tree: one node per program element, in the program's order, each
// holding a reference to its element. Texts, hints, icons, colours and check boxes are read from
// the element whenever the view asks, so they always show what the expressions give now; the
// node set itself changes only with rebuild.
#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <vector>

#include "cnc/model/cnc_interfaces.h"

class TTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // True for a node drawn in bold (groups, paths, elements with children).
    static constexpr int bold_role = Qt::UserRole + 1;
    // The format of a drag that starts in the tree.
    static constexpr const char* drag_format = "application/x-millplan-tree-node";

    explicit TTreeModel(QObject* parent = nullptr);
    ~TTreeModel() override;

    // Nodes for every element below the program (none for nil); kept as they are when the
    // program holds the same elements in the same places.
    void rebuild(const ComPtr<IProgramCNC>& program);
    // The element painted as focused.
    void set_focused(const ComPtr<IEntityCNC>& entity);

    ComPtr<IEntityCNC> entity(const QModelIndex& index) const;
    // The node of the element; invalid when it has none.
    QModelIndex index_of(const ComPtr<IEntityCNC>& entity) const;
    // Every node with its element, depth first in the program's order.
    void for_each(const std::function<void(const QModelIndex&, const ComPtr<IEntityCNC>&)>& visit) const;

    // What the user does to a node: ticks or clears its box, types a new name.
    std::function<void(const ComPtr<IEntityCNC>&, bool checked)> on_checked;
    std::function<void(const ComPtr<IEntityCNC>&, const std::string& text)> on_new_text;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

private:
    struct Node;
    Node* node_of(const QModelIndex& index) const;
    QModelIndex index_of(const Node* node) const;
    void add_children(Node& node);
    // The element has children in the places of the node's (a series copy may stand in for
    // another); take_elements then puts the new copies into their nodes.
    bool fits(const ComPtr<IEntityCNC>& element, const Node& node, bool& copies_replaced) const;
    void take_elements(Node& node);
    QVariant colour(const ComPtr<IEntityCNC>& e) const;

    std::unique_ptr<Node> _root;
    ComPtr<IEntityCNC> _focused;
};
