/*
 * Derives a tree's selection colours from its palette and paints each row with them through a
 * delegate. init_tree switches the tree to whole-row selection with hover tracking, writes the
 * derived colours into the palette's highlight for what the style paints itself, and installs a
 * TNormalDrawer. For each cell, paint asks row_of for the row's state, fills the background from
 * TTreeSelectionColors and draws the item with selection, hover and focus stripped. It then draws
 * the cell's share of the frame. The drawer's filter on the viewport keeps the drop target in step
 * with drag moves.
 */
#include "base/ui/blended_selection.h"

#include <QDragMoveEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include "base/ui/blend_colors.h"

TTreeSelectionColors TTreeSelectionColors::of(const QPalette& palette) {
    const QColor tree = palette.color(QPalette::Active, QPalette::Base);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor shadow = palette.color(QPalette::Active, QPalette::Dark);
    // The focused pair blends the tree colour with the highlight, and the unfocused pair blends it
    // with the palette's Dark colour, at different weights for fill and border.
    return {tree, BlendColors(tree, highlight, 4, 1), BlendColors(tree, highlight, 1, 2), BlendColors(tree, shadow, 4, 1),
            BlendColors(tree, shadow, 1, 2)};
}

QColor TTreeSelectionColors::background(const Row& row, bool tree_has_focus) const {
    // Hot is checked first. Inside the current row's subtree a hot row gets the full focused fill,
    // and elsewhere that fill blended with the tree colour, whatever the tree's focus.
    if (row.hot) return row.in_focused_tree ? focused_selection : BlendColors(focused_selection, tree, 1, 1);
    // The selection lies over the washed subtree; the hot row shows through it.
    if (row.selected) return tree_has_focus ? focused_selection : unfocused_selection;
    // Rows in the current subtree that are neither hot nor selected get a wash of the focused or
    // unfocused fill, chosen by the tree's focus.
    if (row.in_focused_tree)
        return BlendColors(tree, tree_has_focus ? focused_selection : unfocused_selection, 2, 1);
    return tree;
}

QColor TTreeSelectionColors::frame(const Row& row, bool tree_has_focus) const {
    // Only the current row gets the full border when hot; other hot rows get it blended with the
    // tree colour.
    if (row.hot) return row.focused ? focused_selection_border : BlendColors(focused_selection_border, tree, 1, 1);
    if (row.focused || row.drop_target) return tree_has_focus ? focused_selection_border : unfocused_selection_border;
    return {};
}

int node_width(const QTreeView* tree) {
    const QHeaderView* header = tree->header();
    int width = 0;
    // Sums every header section's size; an empty header gives 0.
    for (int i = 0; i < header->count(); ++i) width += header->sectionSize(i);
    return width;
}

TNormalDrawer::TNormalDrawer(QTreeView* tree, const TTreeSelectionColors& colors)
    : QStyledItemDelegate(tree), _tree(tree), _viewport(tree->viewport()), _colors(colors) {
    // Drag events arrive at the viewport, so filtering it lets eventFilter follow the drop target.
    _viewport->installEventFilter(this);
}

TTreeSelectionColors::Row TNormalDrawer::row_of(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Comparisons use column 0, so every cell of a row gets the same state.
    const QModelIndex row = index.siblingAtColumn(0);
    const QModelIndex current = _tree->currentIndex().siblingAtColumn(0);
    TTreeSelectionColors::Row r;
    r.hot = option.state & QStyle::State_MouseOver;
    r.selected = option.state & QStyle::State_Selected;
    r.focused = current.isValid() && row == current;
    // Walks up from the row through its parents until it meets the current row, so the row counts
    // when it is the current row or one of its descendants.
    for (QModelIndex i = row; i.isValid() && current.isValid() && !r.in_focused_tree; i = i.parent())
        r.in_focused_tree = i == current;
    // The persistent index follows the model, so rows inserted or removed during a drag don't
    // shift the target.
    r.drop_target = _drop_target.isValid() && row == QModelIndex(_drop_target).siblingAtColumn(0);
    return r;
}

void TNormalDrawer::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const TTreeSelectionColors::Row row = row_of(option, index);
    const bool focus = _tree->hasFocus();
    painter->fillRect(option.rect, _colors.background(row, focus));

    // The colours above carry the state: the text draws as on any row, without focus rectangle.
    QStyleOptionViewItem plain(option);
    // Stripping these states stops the base delegate from painting its own highlight, hover or
    // focus rectangle over the fill.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, plain, index);

    const QColor frame = _colors.frame(row, focus);
    if (!frame.isValid()) return;
    // The frame runs around the whole row (node_width wide): each cell draws its piece of it.
    const QRect r = option.rect;
    // Each cell draws its top and bottom edges. Only column 0 adds the left edge and only the last
    // column adds the right edge, so the pieces close into one frame around the row.
    const int last_column = _tree->header()->count() - 1;
    // save/restore keeps the frame pen from leaking into later painting.
    painter->save();
    painter->setPen(frame);
    painter->drawLine(r.left(), r.top(), r.right(), r.top());
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (index.column() == 0) painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
    if (index.column() == last_column) painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter->restore();
}

bool TNormalDrawer::eventFilter(QObject* watched, QEvent* event) {
    // The view filters its in-place editors through its delegate: Enter, Escape and leaving.
    if (watched != _viewport) return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragMove:
            _drop_target = _tree->indexAt(static_cast<QDragMoveEvent*>(event)->position().toPoint());
            break;
        case QEvent::DragLeave:
        case QEvent::Drop:
            _drop_target = QPersistentModelIndex();
            break;
        default:
            break;
    }
    // Returning false leaves the drag events to the viewport's normal handling.
    return false;
}

TNormalDrawer* THottrackBlendedVirtualTree::init_tree(QTreeView* tree) {
    // The colours are read before the palette is overwritten below, so they derive from the
    // original highlight.
    const TTreeSelectionColors colors = TTreeSelectionColors::of(tree->palette());
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->setMouseTracking(true);
    // Mouse tracking and WA_Hover make the view set State_MouseOver, which row_of reads as hot.
    tree->viewport()->setAttribute(Qt::WA_Hover);
    // Where the style paints selection itself (the branch area), it uses the same colours.
    QPalette p = tree->palette();
    p.setColor(QPalette::Active, QPalette::Highlight, colors.focused_selection);
    p.setColor(QPalette::Inactive, QPalette::Highlight, colors.unfocused_selection);
    // Selected text keeps the normal text colour, since the blended fills are light.
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    tree->setPalette(p);
    // Constructed with the tree as parent, so the tree owns the drawer.
    auto* drawer = new TNormalDrawer(tree, colors);
    tree->setItemDelegate(drawer);
    return drawer;
}
