#pragma once
// The stand-in host: one application with its project, main window, toolbar and plug-in list;
// it loads the plug-ins, runs its own commands on the selection and fires the plug-ins' hooks
// around them, in load order.
//
//   host::Host h;
//   h.open_project("examples/cabinet/cabinet.json");
//   h.load_plugins({"libmillplan.so"});        // create_object, init on all, initialized on all
//   h.select({h.project().find_by_name("Side left")});
//   h.move_selection({0.1, 0, 0});             // before/after move hooks around the move
//   h.click(*h.toolbar().find_by_hint("Export selected"));
//   h.unload_plugins();                        // done on all, release, unload
//
// A plug-in's hook or life-cycle call that raises is caught: the error is kept (errors()), told
// to whoever listens (on_error), and the other plug-ins are still called.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tapi/nhooks.h"
#include "base/tapi/nplugins.h"
#include "platform/host/application.h"
#include "platform/host/call_log.h"
#include "platform/host/plugin_library.h"

namespace host {

class Host {
public:
    explicit Host(const HostOptions& options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    CApplication& application() { return *_application; }
    CProject& project() { return _application->project(); }
    CMainWindow& main_window() { return _application->main_window(); }
    CToolBar& toolbar() { return main_window().toolbar(); }
    CallLog& log() { return *_log; }
    // Errors raised by plug-ins in hooks and life-cycle calls, in order.
    const std::vector<std::string>& errors() const { return _errors; }
    // Called with each error as it is kept ("before_selection_move: ..."); empty: nobody.
    std::function<void(const std::string&)> on_error;

    // Projects. Opening replaces the project's content (left as it was when the file is bad)
    // and fires after_project_open, then after_selection_change: the file brings its own
    // selection.
    void open_project(const std::string& path);
    void save_project(const std::string& path);

    // Plug-ins. load_plugin loads and creates the object; start_plugins calls init on every
    // plug-in, then initialized on every plug-in. add_plugin puts an object made elsewhere in
    // the list (before start_plugins).
    void load_plugin(const std::string& path);
    void add_plugin(const std::string& name, ComPtr<IInterface> instance);
    void start_plugins();
    void load_plugins(const std::vector<std::string>& paths);
    // done on every plug-in (once, until they are started again).
    void stop_plugins();
    // stop_plugins, then every reference to plug-in objects is dropped, then the libraries are
    // unloaded.
    void unload_plugins();
    std::vector<PluginEntry> plugins() const;

    // The host's commands on the selection, with their hooks.
    void select(const std::vector<CEntity*>& entities);
    void move_selection(const float3& offset);
    // Each selected part or block gets the size (metres); its plate corner stays.
    void resize_selection(const float3& size);
    // Turns the selection about the vertical (y) axis through the centre of its box.
    void rotate_selection(double angle);
    // Mirrors each selected entity (its mirrored flag flips).
    void mirror_selection();
    // Copies of the selected entities (new uids, no links) are filed after them and selected.
    void clone_selection();
    void copy_selection();
    void delete_selection();
    void set_preview(bool on);
    // Something is dragged into the project; drag_part drags a part.
    void drag(IInterface* dragged);
    void drag_part();
    // The caption the host shows for the entity, after the plug-ins' caption hooks.
    std::string caption(CEntity& entity);
    // Clicks a toolbar button; the handler's status (S_FALSE for a disabled button).
    HRESULT click(CToolBarButton& button);
    HRESULT click(int index);

    // Calls fn on every plug-in that answers I, in load order; errors are kept.
    template <class I>
    void fire(const char* what, const std::function<void(I&)>& fn);

private:
    void guarded(const std::string& what, const std::function<void()>& fn);
    std::vector<ComPtr<IInterface>> instances() const;
    // Calls one selection hook with the project's selection on every plug-in that answers it.
    template <class I>
    void fire_selection(void (I::*hook)(INSelection*), const char* what);
    // A command that changes the selected entities: nothing when none is selected; otherwise
    // the before hook, the change, the project marked modified, the after hook and, for
    // commands that change the entities themselves, after_selection_modified.
    template <class B, class A>
    void modify_selection(void (B::*before)(INSelection*), const char* before_name, void (A::*after)(INSelection*),
                          const char* after_name, bool modifies_entities,
                          const std::function<void(const std::vector<ComPtr<CEntity>>&)>& change);

    std::shared_ptr<CallLog> _log;
    ComPtr<CApplication> _application;
    std::vector<std::unique_ptr<PluginLibrary>> _libraries;
    std::vector<std::string> _errors;
    bool _started = false;
};

template <class I>
void Host::fire(const char* what, const std::function<void(I&)>& fn) {
    for (const auto& instance : instances())
        if (auto hook = query<I>(instance)) guarded(what, [&] { fn(*hook); });
}

template <class I>
void Host::fire_selection(void (I::*hook)(INSelection*), const char* what) {
    INSelection* selection = &project().selection();
    fire<I>(what, [&](I& h) { (h.*hook)(selection); });
}

template <class B, class A>
void Host::modify_selection(void (B::*before)(INSelection*), const char* before_name, void (A::*after)(INSelection*),
                            const char* after_name, bool modifies_entities,
                            const std::function<void(const std::vector<ComPtr<CEntity>>&)>& change) {
    auto entities = project().selection().entities();
    if (entities.empty()) return;
    fire_selection(before, before_name);
    change(entities);
    project().mark_modified();
    fire_selection(after, after_name);
    if (modifies_entities)
        fire_selection(&INHook_after_selection_modified::after_selection_modified, "after_selection_modified");
}

}  // namespace host
