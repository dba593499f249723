#include "cnc/view/tree_frame.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ui/blended_selection.h"
#include "base/ui/single_line_edit.h"
#include "base/update_lock.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/element_rules.h"
#include "base/ui/guarded_handler.h"
#include "cnc/view/tree_model.h"
#include "cnc/view/virtual_keys.h"

namespace {

// The in-place editor of a node's name. Every key typed into it stays in it: none reaches the
// tree or a shortcut of the window (Delete deletes characters, not the element).
class TStructEditLink : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        QLineEdit::keyReleaseEvent(event);
        event->accept();
    }
};

// The rows: the blended selection, bold groups, the tree's row height; the name editor; and the
// Shift of a click on a check box.
class TTreeNodeDrawer : public TNormalDrawer {
public:
    TTreeNodeDrawer(QTreeView* tree, TTreeModel* model, const TTreeSelectionColors& colors)
        : TNormalDrawer(tree, colors), _model(model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { _measured.clear(); });
    }

    bool shift = false;  // held at the last mouse or key event on a node

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        _model->note_painted(index);
        TNormalDrawer::paint(painter, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new TStructEditLink(parent);
        editor->setObjectName("tree_editor");
        editor->setFrame(false);
        ui::keep_single_line(editor);
        return editor;
    }
    // The tree's row height, or more where the font needs it. Laying out a row's text is slow and
    // the column is fitted to the rows in view after every edit: a row is measured again only when
    // it reads differently or is asked with another option.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TTreeModel::Look look = _model->look(index);
        Measured& known = _measured[index.internalPointer()];
        if (known.look == look && known.style == style_of(option) && measured_alike(known.option, option))
            return known.size;
        const QSize text = TNormalDrawer::sizeHint(option, index);
        known = {std::move(look), option, style_of(option), {text.width(), std::max(23, text.height())}};
        return known.size;
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)
            shift = static_cast<QInputEvent*>(event)->modifiers() & Qt::ShiftModifier;
        return TNormalDrawer::editorEvent(event, model, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        TNormalDrawer::initStyleOption(option, index);
        if (index.data(TTreeModel::bold_role).toBool()) option->font.setBold(true);
    }

private:
    struct Measured {
        TTreeModel::Look look;
        QStyleOptionViewItem option;
        const QStyle* style = nullptr;
        QSize size;
    };
    static const QStyle* style_of(const QStyleOptionViewItem& option) {
        return option.widget ? option.widget->style() : nullptr;
    }
    // What the style reads of the option to measure a row besides what the row reads.
    static bool measured_alike(const QStyleOptionViewItem& a, const QStyleOptionViewItem& b) {
        return a.widget == b.widget && a.font == b.font && a.fontMetrics == b.fontMetrics && a.rect == b.rect &&
               a.state == b.state && a.direction == b.direction && a.features == b.features &&
               a.decorationSize == b.decorationSize && a.decorationPosition == b.decorationPosition &&
               a.decorationAlignment == b.decorationAlignment && a.displayAlignment == b.displayAlignment &&
               a.textElideMode == b.textElideMode && a.showDecorationSelected == b.showDecorationSelected;
    }

    TTreeModel* _model;
    mutable std::unordered_map<const void*, Measured> _measured;  // by node; emptied when the nodes go
};

// The frame's lock, taken for the life of the scope.
class LockScope {
public:
    explicit LockScope(bool& lock) : _lock(lock) { _lock = true; }
    ~LockScope() { _lock = false; }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    bool& _lock;
};

// The tree paints nothing for the life of the scope.
class PaintingOff {
public:
    explicit PaintingOff(QWidget* tree) : _tree(tree) { _tree->setUpdatesEnabled(false); }
    ~PaintingOff() { _tree->setUpdatesEnabled(true); }
    PaintingOff(const PaintingOff&) = delete;
    PaintingOff& operator=(const PaintingOff&) = delete;

private:
    QWidget* _tree;
};

// Where the pointer is against the node under it, by the same margins the view draws its drop
// mark with.
TDropMode drop_mode(const QRect& node, const QPoint& at) {
    const int margin = std::clamp(qRound(node.height() / 5.5), 2, 12);
    if (at.y() - node.top() < margin) return TDropMode::above;
    if (node.bottom() - at.y() < margin) return TDropMode::below;
    return TDropMode::on_node;
}

}  // namespace

// The tree's own handlers that may change the program run inside one of these: a change of the
// program they cause fills the tree once the outermost of them is done and the view has let go
// of the node it handles.
class TreeHandler {
public:
    explicit TreeHandler(TTreeFrame& frame) : _frame(frame) { ++_frame._handling; }
    ~TreeHandler() {
        if (--_frame._handling > 0 || !_frame._fill_pending) return;
        QMetaObject::invokeMethod(
            &_frame,
            [frame = &_frame] {
                if (!std::exchange(frame->_fill_pending, false)) return;
                ui::run_guarded([frame] { frame->fill_frame(); });
            },
            Qt::QueuedConnection);
    }
    TreeHandler(const TreeHandler&) = delete;
    TreeHandler& operator=(const TreeHandler&) = delete;

private:
    TTreeFrame& _frame;
};

// The view with the tree's own drag and drop: the focused node is dragged, the frame decides
// where it may go and moves the element; the view itself never moves or removes nodes.
class TTreeView : public QTreeView {
public:
    TTreeView(TTreeFrame* frame) : QTreeView(frame), _frame(frame) {}

    bool editing() const { return state() == EditingState; }
    int text_width() const { return sizeHintForColumn(0); }
    ComPtr<IEntityCNC> target_at(const QPoint& at) const { return _frame->model()->entity(indexAt(at)); }
    TDropMode mode_at(const QPoint& at) const {
        const QModelIndex index = indexAt(at);
        return index.isValid() ? drop_mode(visualRect(index), at) : TDropMode::nowhere;
    }

protected:
    void startDrag(Qt::DropActions) override {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return;
        auto* drag = new QDrag(this);
        drag->setMimeData(model()->mimeData({current}));
        drag->exec(Qt::MoveAction);
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        QTreeView::dragMoveEvent(event);  // the drop mark, scrolling and unfolding
        const QPoint at = event->position().toPoint();
        bool allowed = false;
        ui::run_guarded([&] { allowed = ours(event) && _frame->tree_dragOver(target_at(at), mode_at(at)); });
        if (allowed) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent* event) override {
        const QPoint at = event->position().toPoint();
        event->ignore();
        ui::run_guarded([&] {
            if (!ours(event) || !_frame->tree_dragOver(target_at(at), mode_at(at))) return;
            event->setDropAction(Qt::MoveAction);
            event->accept();
            _frame->tree_dragDrop(target_at(at), mode_at(at));
        });
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || !index.isValid()) return;
        // The double click's first click on the focused node asked for a rename, which the view
        // starts late; told of the double click, the view drops it (a double click renames nothing
        // here), so no name editor is left open behind the dialog.
        edit(index, DoubleClicked, event);
        ui::run_guarded([this] { _frame->tree_dblClick(); });
    }
    // Coming back to the tree (after a menu, a dialog, a Tab) leaves the selection as it is: the
    // view would make its first node current, which focuses that element in the editor.
    void focusInEvent(QFocusEvent* event) override {
        QFocusEvent keep(event->type(), Qt::MouseFocusReason);
        QTreeView::focusInEvent(&keep);
    }

private:
    static bool ours(const QDropEvent* event) { return event->mimeData()->hasFormat(TTreeModel::drag_format); }

    TTreeFrame* _frame;
};

TTreeFrame::TTreeFrame(QWidget* parent) : TBaseEditFrame(parent), _tree(new TTreeView(this)), _model(new TTreeModel(this)) {
    setObjectName("TTreeFrame");
    _tree->setObjectName("tree");
    _tree->setModel(_model);
    _tree->setHeaderHidden(true);
    _tree->setIndentation(23);
    _tree->setUniformRowHeights(true);
    _tree->setExpandsOnDoubleClick(false);
    _tree->setSelectionMode(QAbstractItemView::SingleSelection);
    _tree->setDragEnabled(true);
    _tree->setAcceptDrops(true);
    _tree->setDropIndicatorShown(true);
    _tree->setDragDropMode(QAbstractItemView::DragDrop);
    _tree->setAutoExpandDelay(700);
    _tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _tree->setTabKeyNavigation(true);
    set_edit_on_click(true);
    TNormalDrawer* plain = THottrackBlendedVirtualTree::init_tree(_tree);
    auto* drawer = new TTreeNodeDrawer(_tree, _model, plain->colors());
    _tree->setItemDelegate(drawer);
    delete plain;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_tree);

    _model->on_checked = [this, drawer](const ComPtr<IEntityCNC>& element, bool checked) {
        ui::run_guarded([&] { tree_checked(element, checked, drawer->shift); });
    };
    _model->on_new_text = [this](const ComPtr<IEntityCNC>& element, const std::string& text) {
        ui::run_guarded([&] { node_new_text(element, text); });
    };
    connect(_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ui::run_guarded([this] { tree_change(); }); });
    connect(_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        ui::run_guarded([&] { tree_expanded(_model->entity(index), true); });
        fit_column();
    });
    connect(_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        ui::run_guarded([&] { tree_expanded(_model->entity(index), false); });
        fit_column();
    });
    // The column fits the texts of the rows in view: every text is computed from the element's
    // formulas, too many to measure in a large program at each change.
    _tree->header()->setStretchLastSection(false);
    _tree->header()->setResizeContentsPrecision(0);
    connect(_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fit_column(); });
    _tree->installEventFilter(this);
    _tree->viewport()->installEventFilter(this);
}

TTreeFrame::~TTreeFrame() {
    set_editor(nullptr);
    _model->on_checked = nullptr;
    _model->on_new_text = nullptr;
}

QTreeView* TTreeFrame::tree() const { return _tree; }

bool TTreeFrame::editing() const { return _tree->editing(); }

void TTreeFrame::set_edit_on_click(bool on) {
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::EditKeyPressed;
    if (on) triggers |= QAbstractItemView::SelectedClicked;
    _tree->setEditTriggers(triggers);
}

// ---- editor to tree ----------------------------------------------------------------------------

void TTreeFrame::program_changed(const ComPtr<IEditorCNC>&) {
    if (_handling > 0) {
        _fill_pending = true;
        return;
    }
    fill_frame();
}

void TTreeFrame::fill_frame() {
    if (_lock) return;
    LockScope lock(_lock);
    _fill_pending = false;
    const ComPtr<IEditorCNC>& ed = editor();
    const ComPtr<IEntityCNC> focused = ed ? ed->focused() : nullptr;
    const int scrolled = _tree->verticalScrollBar()->value();
    const QModelIndex current = _tree->currentIndex();
    const bool kept = _model->rebuild(ed ? ed->cnc() : nullptr);
    // Rows kept under an open name editor are all told of the change, which fills the editor
    // again from its element.
    const bool partial = kept && !editing();
    std::optional<PaintingOff> painting_off;
    if (!partial) painting_off.emplace(_tree);
    if (kept && !partial) _model->top_rows_changed();
    _model->set_focused(focused);
    // Folding lives in the elements; right after the reset the view only notes it.
    if (ed)
        _model->for_each([&](const QModelIndex& index, const ComPtr<IEntityCNC>& element) {
            if (ed->is_expanded(element)) _tree->setExpanded(index, true);
        });
    const QModelIndex now = _model->index_of(focused);
    if (now.isValid()) _tree->selectionModel()->setCurrentIndex(now, QItemSelectionModel::ClearAndSelect);
    if (partial) {
        // The rows stay where they are: only those that read differently are painted again, and
        // the column is measured again when one of them did. Another current row washes another
        // subtree: all of them are painted then.
        const bool moved = _tree->currentIndex() != current;
        if (moved) _tree->viewport()->update();
        TTreeModel::Reading reading(*_model);
        if (_model->rows_changed(rows_in_view()) || moved) fit_column();
    } else {
        _tree->doItemsLayout();
        fit_column();
    }
    _tree->verticalScrollBar()->setValue(scrolled);
}

std::vector<QModelIndex> TTreeFrame::rows_in_view() const {
    std::vector<QModelIndex> rows;
    const int bottom = _tree->viewport()->height();
    for (QModelIndex row = _tree->indexAt(QPoint(0, 0)); row.isValid() && _tree->visualRect(row).top() < bottom;
         row = _tree->indexBelow(row))
        rows.push_back(row);
    return rows;
}

void TTreeFrame::fit_column() {
    // As wide as the longest text in view, so that the horizontal scroll bar reaches its end; at
    // least the view's width, so that a row's selection spans the view.
    _tree->header()->resizeSection(0, std::max(_tree->text_width(), _tree->viewport()->width()));
}

void TTreeFrame::focus_changed(const ComPtr<IEditorCNC>&) {
    if (_lock || !editor()) {
        _tree->viewport()->update();
        return;
    }
    LockScope lock(_lock);
    const ComPtr<IEntityCNC> focused = editor()->focused();
    _model->set_focused(focused);
    const QModelIndex node = _model->index_of(focused);
    if (node.isValid()) {
        _tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
        _tree->scrollTo(node);
    } else {
        _tree->selectionModel()->clear();
        _tree->viewport()->update();
    }
}

// ---- tree to editor ----------------------------------------------------------------------------

void TTreeFrame::tree_change() {
    if (_lock || !editor()) return;
    LockScope lock(_lock);
    const ComPtr<IEntityCNC> element = _model->entity(_tree->currentIndex());
    editor()->set_focused(element);
    _model->set_focused(element);
    // A click renames only what the user owns; F2 renames anything.
    if (element) set_edit_on_click(!element->get_total_resultant() && !element->get_is_inherited());
}

void TTreeFrame::tree_checked(const ComPtr<IEntityCNC>& element, bool checked, bool shift) {
    if (!editor() || !element) return;
    TreeHandler handler(*this);
    UpdateScope update(editor()->cnc().get());
    element->set_exportToCnc(checked);
    if (shift) {
        const std::function<void(const ComPtr<IEntityCNC>&)> pass_down = [&](const ComPtr<IEntityCNC>& parent) {
            for (int i = 0, n = parent->get_count(); i < n; ++i) {
                const ComPtr<IEntityCNC> child = parent->get_item(i);
                child->set_exportToCnc(checked);
                pass_down(child);
            }
        };
        pass_down(element);
    }
    editor()->undo_buffer()->snapshot(true);
    editor()->refresh();
}

void TTreeFrame::tree_expanded(const ComPtr<IEntityCNC>& element, bool expanded) {
    if (_lock || !editor() || !element) return;
    TreeHandler handler(*this);
    editor()->set_expanded(element, expanded);
}

void TTreeFrame::node_new_text(const ComPtr<IEntityCNC>& element, const std::string& text) {
    TreeHandler handler(*this);
    if (on_new_text)
        on_new_text(element, text);
    else
        tree_newText(element, text);
}

void TTreeFrame::tree_newText(const ComPtr<IEntityCNC>& element, const std::string& text) {
    if (!editor() || !element || element->get_name() == text) return;
    TreeHandler handler(*this);
    {
        UpdateScope update(editor()->cnc().get());
        element->set_name(text);
        editor()->undo_buffer()->set_modified(true);
        editor()->undo_buffer()->snapshot(true);
        editor()->refresh();
    }
    program_changed(editor());
}

void TTreeFrame::tree_dblClick() {
    if (editor()) editor()->edit_focused();
}

bool TTreeFrame::tree_keyDown(int key) {
    if (!editor()) return false;
    if (key == key_enter) {
        editor()->edit_focused();
        return true;
    }
    if (key == key_delete) {
        if (can_delete_element(editor()->focused())) editor()->delete_focused();
        return true;
    }
    if (is_arrow_key(key)) {
        // The arrows belong to a dimension being drawn.
        const ComPtr<IDimensionStan> state = dimension_state();
        return state && (!state->at_rest() || state->snap_dimension_line_visible());
    }
    return false;
}

void TTreeFrame::tree_keyUp(int key) {
    if (key == key_f5) fill_frame();
}

void TTreeFrame::tree_mouseDown(const QPoint& at) {
    if (editor() && !_tree->indexAt(at).isValid()) editor()->set_focused(nullptr);
}

bool TTreeFrame::tree_dragOver(const ComPtr<IEntityCNC>& target, TDropMode mode) {
    return tree_drop_place(_model->entity(_tree->currentIndex()), target, mode).has_value();
}

void TTreeFrame::tree_dragDrop(const ComPtr<IEntityCNC>& target, TDropMode mode) {
    if (!editor()) return;
    const ComPtr<IEntityCNC> source = _model->entity(_tree->currentIndex());
    const std::optional<TTreeDrop> place = tree_drop_place(source, target, mode);
    if (!place) return;
    TreeHandler handler(*this);
    PaintingOff painting_off(_tree);
    move_tree_element(editor(), source, *place);
}

bool TTreeFrame::eventFilter(QObject* watched, QEvent* event) {
    bool used = true;  // an event whose handler failed goes no further
    ui::run_guarded([&] { used = tree_event(watched, event); });
    return used;
}

bool TTreeFrame::tree_event(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == _tree && !editing())
                return tree_keyDown(virtual_key(static_cast<QKeyEvent*>(event)->key()));
            break;
        case QEvent::KeyRelease:
            if (watched == _tree && !editing()) tree_keyUp(virtual_key(static_cast<QKeyEvent*>(event)->key()));
            break;
        case QEvent::MouseButtonPress:
            if (watched == _tree->viewport()) tree_mouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            if (watched == _tree->viewport()) {
                const auto* e = static_cast<QMouseEvent*>(event);
                emit mouse_released(e->button(), e->globalPosition().toPoint());
            }
            break;
        case QEvent::Enter:
            if (watched == _tree) emit mouse_entered();
            break;
        case QEvent::Resize:
            if (watched == _tree->viewport()) fit_column();
            break;
        default:
            break;
    }
    return TBaseEditFrame::eventFilter(watched, event);
}
