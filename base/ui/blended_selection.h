#pragma once
// The selection look of the editor's trees: whole rows, no focus rectangle, the focused row and
// its subtree washed in the selection colour, the row under the mouse lightly tinted, and a thin
// frame around the hot, the focused and the drop-target row as wide as all columns together.
#include <QColor>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QTreeView;

// The colours init_tree derives from the tree's colour and the system highlight and shadow.
struct TTreeSelectionColors {
    QColor tree;
    QColor focused_selection;
    QColor focused_selection_border;
    QColor unfocused_selection;
    QColor unfocused_selection_border;

    static TTreeSelectionColors of(const QPalette& palette);

    // What a row is to the painter.
    struct Row {
        bool hot = false;             // under the mouse
        bool focused = false;         // the current row
        bool in_focused_tree = false; // the current row or one of its descendants
        bool drop_target = false;     // a drag would drop onto it
        bool selected = false;
    };
    QColor background(const Row& row, bool tree_has_focus) const;
    // Invalid when the row gets no frame.
    QColor frame(const Row& row, bool tree_has_focus) const;
};

// Paints the rows of the trees init_tree gives it.
class TNormalDrawer : public QStyledItemDelegate {
    Q_OBJECT
public:
    TNormalDrawer(QTreeView* tree, const TTreeSelectionColors& colors);

    const TTreeSelectionColors& colors() const { return _colors; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTreeSelectionColors::Row row_of(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QTreeView* _tree;
    QObject* _viewport;  // kept: it is asked while the tree is being destroyed
    TTreeSelectionColors _colors;
    QPersistentModelIndex _drop_target;
};

// Gives the tree its blended selection with hot tracking; the same for every tree of the editor.
struct THottrackBlendedVirtualTree {
    static TNormalDrawer* init_tree(QTreeView* tree);
};
using TBlendedVirtualTree = THottrackBlendedVirtualTree;

// The width of all the tree's header columns together.
int node_width(const QTreeView* tree);
