#pragma once
// The stand-in host's window (`tarvik gui`): the project's entity tree, whose selection is the
// host's selection, the property table of the current entity, the toolbar with the plug-ins'
// buttons, docker panels for the plug-ins' windows, File: Open, Save, Save as, and the host's
// commands on the selection, which fire the plug-ins' hooks.
//
// Questions, messages and file dialogs go through the UI service; a project with unsaved
// changes is never closed or replaced without asking.
#include <QMainWindow>
#include <string>
#include <vector>

#include "platform/host/gui/values_dialog.h"
#include "platform/host/host.h"

class QAction;

namespace host {

class EntityTree;
class PluginToolBar;
class PropertyTable;

class HostWindow : public QMainWindow {
public:
    explicit HostWindow(const HostOptions& options = {}, QWidget* parent = nullptr);
    ~HostWindow() override;

    Host& host() { return _host; }
    EntityTree& tree() { return *_tree; }
    PropertyTable& properties() { return *_properties; }
    PluginToolBar& plugin_toolbar() { return *_toolbar; }

    // Reads the project file; raises when it cannot be read (the project shown stays).
    void read_project(const std::string& path);
    // The same, saying why it could not; false then.
    bool open_project(const std::string& path);
    // Loads the plug-in libraries and starts them (their windows belong to this one).
    void load_plugins(const std::vector<std::string>& paths);
    // Writes the project; false, after saying why, when it cannot (the file on disk unchanged).
    bool save_project(const std::string& path);
    // The file the project was read from or last saved to.
    const std::string& file() const { return _file; }

    // Shows what the host holds now: entities, selection, properties, title, plug-in errors.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* add_action(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys);
    void build_menus();
    void file_open();
    bool file_save();
    bool file_save_as();
    // True when the project may go: it has no unsaved changes, or the user saved or dropped them.
    bool may_discard_changes();
    void selection_edited();
    // Shows the project again once the current input is handled; many changes, one refresh.
    void queue_refresh();
    void click(CToolBarButton& button);
    void ask_move();
    void ask_resize();
    void ask_rotate();
    // Deletes the selected entities once the user agreed.
    void ask_delete();
    // Asks for the fields' values; empty when the user cancelled.
    std::vector<double> ask_values(const std::string& title, const std::vector<ValueField>& fields);
    // Tells the user of the errors plug-ins raised since the last time, in one message box.
    void show_new_errors();

    Host _host;
    EntityTree* _tree = nullptr;
    PropertyTable* _properties = nullptr;
    PluginToolBar* _toolbar = nullptr;
    std::vector<QAction*> _selection_commands;
    QMenu* _panels = nullptr;
    std::string _file;
    size_t _errors_shown = 0;
    bool _refresh_queued = false;
};

}  // namespace host
