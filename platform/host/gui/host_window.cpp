/*
 * Main window that joins a Host to Qt. It builds the File, Selection and Panels menus, the plug-in
 * toolbar, and a splitter with the entity tree and the property table. Each user command calls
 * into the host and then refresh, which redraws the tree, selection, properties, title and any new
 * plug-in errors from the host's state. Project changes arriving through on_change are gathered by
 * queue_refresh into one refresh on a later pass of the event loop. Opening, saving and closing go
 * through may_discard_changes and report failures in message boxes.
 */
#include "platform/host/gui/host_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <filesystem>
#include <iostream>
#include <numbers>

#include "base/tapi/host_status.h"
#include "base/ui/window_handle.h"
#include "platform/host/gui/entity_tree.h"
#include "platform/host/gui/plugin_toolbar.h"
#include "platform/host/gui/project_saving.h"
#include "platform/host/gui/property_table.h"
#include "platform/host/gui/qt_docker.h"
#include "platform/host/gui/unnamed_entity.h"
#include "platform/runtime/ui_service.h"

namespace host {
namespace {

// Description and pattern pairs separated by '|', passed as the filter of both file dialogs.
const char* project_filter = "Project files (*.json)|*.json|All files (*.*)|*.*";

std::string file_name_of(const std::string& path) {
    return path.empty() ? "untitled" : std::filesystem::path(path).filename().string();
}

// A plug-in's error lines are message-list rows, a part and its reason apart by a tab: a box
// shows each reason indented under its part, the one-line status bar all side by side.
std::string readable_error(const std::string& error, const std::string& column_break, const std::string& row_break) {
    // Tabs become column_break and newlines row_break: "Part 1\tno size" with " - " gives "Part 1
    // - no size".
    std::string text;
    for (const char c : error) {
        if (c == '\t')
            text += column_break;
        else if (c == '\n')
            text += row_break;
        else
            text += c;
    }
    return text;
}

void tell(const std::string& text, rt::MessageIcon icon) {
    rt::ui().message_box({text, "", rt::MessageButtons::ok, icon});
}

}  // namespace

HostWindow::HostWindow(const HostOptions& options, QWidget* parent) : QMainWindow(parent), _host(options) {
    setObjectName("HostWindow");
    build_menus();
    // The plug-ins bind to this window: it owns their windows and holds their panels.
    _host.main_window().show_as(ui::handle_of(this));
    // Each docker adds its dock's show/hide toggle to the Panels menu, so build_menus must already
    // have run.
    _host.main_window().dock_site().make_dockers([this](std::shared_ptr<CallLog> log, int index) {
        auto docker = make_object<CQtDocker>(std::move(log), index, this);
        _panels->addAction(docker->dock()->toggleViewAction());
        return docker;
    });

    // Clicks go through click, so a failure reaches the status bar and a refresh follows.
    _toolbar = new PluginToolBar(_host.toolbar(), [this](CToolBarButton& button) { click(button); }, this);
    addToolBar(Qt::TopToolBarArea, _toolbar);

    auto* splitter = new QSplitter(this);
    _tree = new EntityTree(splitter);
    // The Delete action is added to the tree so that its widget-with-children shortcut fires while
    // the tree or a child has focus.
    _tree->addAction(findChild<QAction*>("actionDelete"));
    _properties = new PropertyTable(_host.application().GetFormatSettings(), splitter);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
    _tree->on_selection_edited = [this] { selection_edited(); };
    connect(_tree, &QTreeWidget::currentItemChanged, this,
            [this] { _properties->show_entity(_tree->current_entity(_host.project())); });

    // What a plug-in changes shows once the input that led to it is handled, whichever window
    // took that input (a panel, a list that popped up from one, a plug-in's own window).
    _host.project().on_change = [this] { queue_refresh(); };
    statusBar()->setObjectName("statusBar");
    resize(1100, 700);
    refresh();
}

HostWindow::~HostWindow() {
    // The plug-ins let go of their windows and buttons while the window still stands.
    _tree->on_selection_edited = nullptr;
    _host.project().on_change = nullptr;
    _host.unload_plugins();
    delete _toolbar;
}

QAction* HostWindow::add_action(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}

void HostWindow::build_menus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("menuFile");
    connect(add_action(file, "actionOpen", "&Open...", QKeySequence::Open), &QAction::triggered, this,
            [this] { file_open(); });
    connect(add_action(file, "actionSave", "&Save", QKeySequence::Save), &QAction::triggered, this,
            [this] { file_save(); });
    connect(add_action(file, "actionSaveAs", "Save &as...", QKeySequence::SaveAs), &QAction::triggered, this,
            [this] { file_save_as(); });
    file->addSeparator();
    // Ctrl+Q on every platform: some (the offscreen one of the tests) have no standard quit keys.
    connect(add_action(file, "actionExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
            [this] { close(); });

    QMenu* selection = menuBar()->addMenu("&Selection");
    selection->setObjectName("menuSelection");
    // Each Selection command runs and then refreshes; it is also collected so that refresh can
    // disable it when nothing is selected.
    const auto command = [&](const char* name, const QString& text, const QKeySequence& keys, auto run) {
        QAction* action = add_action(selection, name, text, keys);
        connect(action, &QAction::triggered, this, [this, run] {
            run();
            refresh();
        });
        _selection_commands.push_back(action);
    };
    command("actionMove", "&Move...", QKeySequence("Ctrl+M"), [this] { ask_move(); });
    command("actionResize", "&Resize...", QKeySequence("Ctrl+R"), [this] { ask_resize(); });
    command("actionRotate", "R&otate...", QKeySequence("Ctrl+T"), [this] { ask_rotate(); });
    command("actionMirror", "M&irror", QKeySequence("Ctrl+I"), [this] { _host.mirror_selection(); });
    command("actionClone", "&Clone", QKeySequence("Ctrl+D"), [this] { _host.clone_selection(); });
    command("actionDelete", "&Delete", QKeySequence::Delete, [this] { ask_delete(); });
    // The Delete key deletes only where the user picked the entities: a key meant for a plug-in's
    // panel must not take parts out of the project.
    _selection_commands.back()->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // One switch per docker panel, added as the plug-ins ask for panels.
    _panels = menuBar()->addMenu("&Panels");
    _panels->setObjectName("menuPanels");
}

// Projects

void HostWindow::read_project(const std::string& path) {
    // If opening throws, _file keeps its old value and no refresh is made here.
    _host.open_project(path);
    _file = path;
    refresh();
    // The row the user sees highlighted is the one the properties show.
    const auto& selected = _host.project().selection().entities();
    if (!selected.empty()) _tree->show_current(*selected.front());
}

bool HostWindow::open_project(const std::string& path) {
    try {
        read_project(path);
        return true;
    } catch (const std::exception& e) {
        tell(e.what(), rt::MessageIcon::error);
        return false;
    }
}

void HostWindow::load_plugins(const std::vector<std::string>& paths) {
    _host.load_plugins(paths);
    // The project was opened before the plug-ins came: they hear of the selection it brought.
    std::vector<CEntity*> selected;
    // The selection is passed through select again so the host announces it to the newly loaded
    // plug-ins.
    for (const auto& e : _host.project().selection().entities()) selected.push_back(e.get());
    if (!selected.empty()) _host.select(selected);
    refresh();
}

bool HostWindow::save_project(const std::string& path) {
    try {
        // On failure, _file, the project's file name and its modified flag all keep their values.
        save_project_safely(_host.project(), path);
    } catch (const std::exception& e) {
        tell(e.what(), rt::MessageIcon::error);
        return false;
    }
    _file = path;
    _host.project().info().file_name = path;
    _host.project().set_modified(false);
    statusBar()->showMessage(QString::fromStdString("Saved " + path));
    refresh();
    return true;
}

void HostWindow::file_open() {
    if (!may_discard_changes()) return;
    rt::FileDialogRequest request;
    request.title = "Open project";
    request.initial_folder = _file.empty() ? std::string() : std::filesystem::path(_file).parent_path().string();
    request.filter = project_filter;
    if (const auto chosen = rt::ui().open_file(request)) open_project(*chosen);
}

// With no file name yet, Save behaves as Save as.
bool HostWindow::file_save() { return _file.empty() ? file_save_as() : save_project(_file); }

bool HostWindow::file_save_as() {
    rt::FileDialogRequest request;
    request.title = "Save project as";
    request.initial_folder = _file.empty() ? std::string() : std::filesystem::path(_file).parent_path().string();
    request.file_name = _file.empty() ? std::string() : file_name_of(_file);
    request.default_extension = "json";
    request.filter = project_filter;
    request.confirm_overwrite = true;
    const auto chosen = rt::ui().save_file(request);
    // False both when the dialog is cancelled and when the save fails.
    return chosen && save_project(*chosen);
}

bool HostWindow::may_discard_changes() {
    if (!_host.project().modified()) return true;
    // Yes discards only if the save then succeeds; No discards; Cancel, or a failed save, keeps
    // the project.
    const int answer = rt::ui().message_box({"Save the changes to the project \"" + file_name_of(_file) + "\"?", "",
                                             rt::MessageButtons::yes_no_cancel, rt::MessageIcon::question});
    if (answer == rt::mr_yes) return file_save();
    return answer == rt::mr_no;
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (may_discard_changes())
        event->accept();
    else
        event->ignore();
}

void HostWindow::queue_refresh() {
    // At most one refresh is pending, so many changes in one pass give one refresh; the flag is
    // cleared before refreshing, so changes made during it queue another.
    if (_refresh_queued) return;
    _refresh_queued = true;
    QTimer::singleShot(0, this, [this] {
        _refresh_queued = false;
        refresh();
    });
}

// The host's commands

void HostWindow::selection_edited() {
    // The tree's selection is ordered against the host's current one, so earlier picks stay in
    // front.
    _host.select(_tree->selected_entities(_host.project(), _host.project().selection().entities()));
    refresh();
}

void HostWindow::click(CToolBarButton& button) {
    const HRESULT status = _host.click(button);
    // A failing button leaves its hint and status text in the status bar; refresh runs either way.
    if (!succeeded(status))
        statusBar()->showMessage(QString::fromStdString("\"" + button.hint() + "\" failed (status " +
                                                        status_text(status) + ")"));
    refresh();
}

std::vector<double> HostWindow::ask_values(const std::string& title, const std::vector<ValueField>& fields) {
    ValuesDialog dialog(title, fields, this);
    // The dialog runs through the ui service's show_modal; cancelling gives an empty vector, which
    // each caller takes as doing nothing.
    const int result = rt::ui().show_modal("ValuesDialog", [&] {
        return dialog.exec() == QDialog::Accepted ? rt::mr_ok : rt::mr_cancel;
    });
    return result == rt::mr_ok ? dialog.values() : std::vector<double>{};
}

void HostWindow::ask_move() {
    const auto v = ask_values("Move selection", {{"x", "X (mm)"}, {"y", "Y (mm)"}, {"z", "Z (mm)"}});
    // The values are entered in millimetres and divided by 1000: 250 moves by 0.25 m.
    if (!v.empty()) _host.move_selection(float3(v[0], v[1], v[2]) / 1000.0);
}

void HostWindow::ask_resize() {
    const auto& selected = _host.project().selection().entities();
    // The first selected entity's size is offered in millimetres, so 0.6 m shows as 600; with
    // nothing selected it is zero.
    const float3 size = selected.empty() ? float3() : selected.front()->state().size * 1000.0;
    const auto v = ask_values("Resize selection", {{"width", "Width (mm)", size.x, 0.1, 1e6},
                                                   {"height", "Height (mm)", size.y, 0.1, 1e6},
                                                   {"depth", "Depth (mm)", size.z, 0.1, 1e6}});
    if (!v.empty()) _host.resize_selection(float3(v[0], v[1], v[2]) / 1000.0);
}

void HostWindow::ask_delete() {
    const auto& selected = _host.project().selection().entities();
    if (selected.empty()) return;
    const CEntity& first = *selected.front();
    // Several entities are counted; a single one is named in quotes, or by the unnamed description
    // the tree shows.
    const std::string what =
        selected.size() > 1 ? "the " + std::to_string(selected.size()) + " selected entities"
        : first.name().empty() ? unnamed_entity_caption(first, links_into(_host.project()))
                               : "\"" + first.name() + "\"";
    const int answer = rt::ui().message_box({"Delete " + what + " from the project?", "Delete",
                                             rt::MessageButtons::yes_no, rt::MessageIcon::question});
    if (answer == rt::mr_yes) _host.delete_selection();
}

void HostWindow::ask_rotate() {
    const auto v = ask_values("Rotate selection", {{"angle", "Angle about the vertical axis (degrees)", 90, -360, 360}});
    // Degrees to radians: 90 gives pi/2.
    if (!v.empty()) _host.rotate_selection(v[0] * std::numbers::pi / 180);
}

// Views

void HostWindow::refresh() {
    // The tree is rebuilt before the current row is read back from it, so the properties match the
    // rebuilt rows.
    _tree->show_project(_host);
    const auto& selected = _host.project().selection().entities();
    _tree->show_selection(selected);
    _properties->show_entity(_tree->current_entity(_host.project()));
    for (QAction* action : _selection_commands) action->setEnabled(!selected.empty());
    // "[*]" is where Qt shows the modified flag set on the next line.
    setWindowTitle(QString::fromStdString("tarvik - " + file_name_of(_file)) + "[*]");
    setWindowModified(_host.project().modified());
    show_new_errors();
}

void HostWindow::show_new_errors() {
    const auto& errors = _host.errors();
    // _errors_shown counts the host errors already reported, so each error is printed and boxed
    // once.
    if (_errors_shown >= errors.size()) return;
    // One box for what one command raised, however many entities a failing hook was asked about.
    constexpr std::size_t listed = 5;
    std::string text = "A plug-in failed:";
    const std::size_t first = _errors_shown;
    for (; _errors_shown < errors.size(); ++_errors_shown) {
        std::cerr << "tarvik: " << errors[_errors_shown] << "\n";
        // Every new error goes to stderr, but only five enter the box; with eight new errors the
        // box lists five and adds "... and 3 more".
        if (_errors_shown - first < listed) text += "\n\n" + readable_error(errors[_errors_shown], "\n    ", "\n");
    }
    if (errors.size() - first > listed) text += "\n\n... and " + std::to_string(errors.size() - first - listed) + " more";
    // The status bar shows only the latest error, flattened to one line.
    statusBar()->showMessage(QString::fromStdString("Plug-in error: " + readable_error(errors.back(), " - ", "; ")));
    rt::ui().message_box({text, "Plug-in error", rt::MessageButtons::ok, rt::MessageIcon::error});
}

}  // namespace host
