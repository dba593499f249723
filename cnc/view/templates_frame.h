#pragma once
// The template library panel of the editing window: the folders and templates below the setting
// dir_templates as a tree, with New folder, Rename, Delete and Refresh in its context menu
// (Insert and Delete work as keys, a click on a selected node renames it). A double click
// inserts a template into the edited program or reads a folder from disk again; the window's
// "Add group to templates" calls template_write. Refused names and failed file operations are
// shown as messages and leave the tree as it was.
#include <QWidget>

#include "cnc/editor/editor_interfaces.h"
#include "cnc/editor/template_library.h"

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TemplatesTree;

class TTemplatesFrame : public QWidget {
    Q_OBJECT
public:
    explicit TTemplatesFrame(QWidget* parent = nullptr);
    ~TTemplatesFrame() override;

    // The frame does not listen to the editor; it changes the program through it.
    void set_editor(const ComPtr<IEditorCNC>& editor) { _editor = editor; }
    const ComPtr<IEditorCNC>& editor() const { return _editor; }
    QTreeWidget* tree() const;

    // Empties the tree and lists the library again.
    void fill_tree();
    // Inserts the focused template into the edited program.
    void template_read();
    // Saves the editor's focused group as a template and focuses its node.
    void template_write();
    // The focused node's place in the library; the library's folder without one.
    LibraryEntry focused_path() const;

    void action_new_execute();
    void action_rename_execute();
    void action_delete_execute();
    void action_refreshExecute() { fill_tree(); }
    void popupTempPopup();
    // The in-place editor's text for the node: renames on disk first, the caption follows.
    void tree_newText(QTreeWidgetItem* node, const QString& text);
    void tree_dblClick(QTreeWidgetItem* node);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* make_action(const char* name, const QString& caption, const char* icon);
    QTreeWidgetItem* add_node(QTreeWidgetItem* parent, const TemplateNode& node);
    void add_nodes(QTreeWidgetItem* parent, const std::vector<TemplateNode>& nodes);
    QTreeWidgetItem* node_at(const LibraryEntry& entry) const;
    void focus_node(QTreeWidgetItem* node);

    ComPtr<IEditorCNC> _editor;
    bool _renaming = false;  // the message of a refused name takes the focus from the editor
    TemplatesTree* _tree;
    QMenu* _popup;
    QAction* _action_new;
    QAction* _action_rename;
    QAction* _action_delete;
    QAction* _action_refresh;
};
