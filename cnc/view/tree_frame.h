#pragma once
// The model tree of the editing window: one node per program element, in the program's order,
// with an icon per kind, a line that sums up the element's values (tree_node_texts.h), a check
// box for its export flag and colours for its state. Focus goes both ways: a node the user
// selects becomes the editor's focus, and the editor's focus selects its node. Every change the
// tree makes goes through the program's update lock and records one undo step.
//
// Mouse and keys: a check box sets the element's export flag (with Shift, its whole subtree's
// too); F2, or a click on the focused node of an element the user owns, renames it in place;
// dragging a node drops it above, below or into another (tree_drop.h); a double click or Enter
// opens the element's dialog; Delete deletes it (the view's rule); F5 fills the tree again; a
// press beside every node drops the focus. While a dimension is being drawn the arrow keys are
// left to the dimensioning. The rename editor keeps its keys: Delete there edits the name only.
// Coming back to the tree never selects a node by itself. Every handler runs through
// ui::run_guarded: an error ends that handler and is shown.
//
// The tree is rebuilt on every change of the program: a change that leaves every element in its
// place keeps the rows and paints again only those that read differently. A change the tree
// makes from inside its own event handlers (check box, rename, drop, expand) rebuilds it once
// the handler has returned, never while the view still works on the node it handles.
#include <QModelIndex>

#include <functional>
#include <string>
#include <vector>

#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/view/tree_drop.h"

class QTreeView;
class TTreeModel;
class TTreeView;

class TTreeFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TTreeFrame(QWidget* parent = nullptr);
    ~TTreeFrame() override;

    QTreeView* tree() const;
    TTreeModel* model() const { return _model; }

    // Rebuilds the nodes from the editor's program; nothing while the tree selects a node itself.
    void fill_frame() override;
    void program_changed(const ComPtr<IEditorCNC>& editor) override;
    // Selects the node of the editor's focused element.
    void focus_changed(const ComPtr<IEditorCNC>& editor) override;

    // A finished in-place rename, as the tree handles it: the element's new name as one change
    // and one undo step. A text equal to the name changes nothing.
    void tree_newText(const ComPtr<IEntityCNC>& element, const std::string& text);
    // Where a finished rename goes; nil: to tree_newText. The editing window puts its own
    // handler here, which calls tree_newText first.
    std::function<void(const ComPtr<IEntityCNC>& element, const std::string& text)> on_new_text;
    // The rename editor is open.
    bool editing() const;

    // The handlers of the tree's events (also for the window that hosts the frame).
    void tree_change();
    void tree_checked(const ComPtr<IEntityCNC>& element, bool checked, bool shift);
    void tree_expanded(const ComPtr<IEntityCNC>& element, bool expanded);
    void tree_dblClick();
    // Virtual key codes (13 Enter, 46 Delete, 37 to 40 the arrows, 116 F5); true when the key
    // was used up.
    bool tree_keyDown(int key);
    void tree_keyUp(int key);
    void tree_mouseDown(const QPoint& at);
    // Whether the focused node may be dropped against target (nil: empty space), and the drop.
    bool tree_dragOver(const ComPtr<IEntityCNC>& target, TDropMode mode);
    void tree_dragDrop(const ComPtr<IEntityCNC>& target, TDropMode mode);

signals:
    // A mouse button let go over the tree, at that screen point.
    void mouse_released(Qt::MouseButton button, const QPoint& global_position);
    // The mouse came over the tree.
    void mouse_entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TreeHandler;
    void node_new_text(const ComPtr<IEntityCNC>& element, const std::string& text);
    // The events of the tree and its viewport; true when used up.
    bool tree_event(QObject* watched, QEvent* event);
    void set_edit_on_click(bool on);
    // The column as wide as its texts and at least as the view.
    void fit_column();
    // The rows the view shows, top to bottom.
    std::vector<QModelIndex> rows_in_view() const;

    TTreeView* _tree;
    TTreeModel* _model;
    bool _lock = false;          // the tree fills itself or selects a node itself
    int _handling = 0;           // depth of the tree's own handlers that may change the program
    bool _fill_pending = false;  // a change came while handling: fill once the handler is done
};
