#pragma once
// The items of the model tree: one node per program element, in the program's order, each
// holding a reference to its element. Texts, hints, icons, colours and check boxes are read from
// the element whenever the view asks, so they always show what the expressions give now; the
// node set itself changes only with rebuild. Each node remembers what its row last painted, so
// that after an edit only the rows that would now paint differently are painted again.
#include <QAbstractItemModel>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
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

    // Nodes for every element below the program (none for nil). True when the program holds the
    // same elements in the same places: the nodes are kept then, and the view is told nothing.
    bool rebuild(const ComPtr<IProgramCNC>& program);
    // Tells the view that every top-level row may read differently.
    void top_rows_changed();
    // Tells the view of each of these rows whose text, icon, colour, check box or weight is not
    // what it painted last (or that has not painted yet); true when any was.
    bool rows_changed(const std::vector<QModelIndex>& rows);
    // The row is about to paint what it reads now.
    void note_painted(const QModelIndex& index);

    // What a row paints from its element; rows that read the same paint and measure the same.
    struct Look {
        QVariant text, colour, check, bold;
        qint64 icon = 0;
        bool operator==(const Look&) const = default;
    };
    Look look(const QModelIndex& index) const;
    // While one lives, look reads each row once: a fill compares the rows in view with what they
    // painted and then measures them, with the program as it is.
    class Reading {
    public:
        explicit Reading(TTreeModel& model) : _model(model) { _model._reading = this; }
        ~Reading() { _model._reading = nullptr; }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        friend class TTreeModel;
        TTreeModel& _model;
        std::unordered_map<const void*, Look> _looks;  // by node
    };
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
    Reading* _reading = nullptr;
};
