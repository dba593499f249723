// A plug-in built like the real ones (its own copy of the base library, only create_object
// exported) that uses the host API the way they do: it binds to the host, adds a toolbar
// button, walks the plug-in list, answers hooks, and on a click writes properties, makes a
// block with a mesh, links it and restores the selection and the modified flag.
#include <cstdlib>
#include <stdexcept>

#include "base/interfaced_object.h"
#include "base/tapi/hook_application.h"
#include "base/tapi/host_status.h"
#include "base/tapi/nhooks.h"
#include "base/tapi/nplugins.h"
#include "base/tapi/plugins.h"
#include "base/tapi/save_selection.h"
#include "platform/host/tests/plugin/test_probe.h"
#include "platform/runtime/float_text.h"

namespace {

// Keeps its trace as text that the tests read through ITestProbe. Its toolbar button drives the
// click work, and it holds the tests' witness from initialisation until destruction.
class CProbePlugin : public CInterfacedObject,
                     public virtual INPlugin,
                     public virtual INPlugin_init,
                     public virtual INPlugin_initialized,
                     public virtual INPlugin_done,
                     public virtual IPlugin,
                     public virtual IOnClickEvent,
                     public virtual IDragDropHook,
                     public virtual INHook_after_selection_change,
                     public virtual INHook_before_selection_move,
                     public virtual INHook_after_selection_move,
                     public virtual INHook_set_preview,
                     public virtual INHook_customize_caption,
                     public virtual ITestProbe {
public:
    // The witness is found in initialized; the count it keeps lets the tests check that the object
    // really goes on unload.
    ~CProbePlugin() override {
        if (_witness) _witness->plugin_destroyed();
    }

    void init(IApplication* application) override {
        note("init");
        _application = application;
        // Binds the plug-in's own copy of the base library to the host's application. done undoes
        // this with DetachApplication.
        AttachApplication(application);
        auto main = ole_get(_application, &IApplication::GetMainWindow);
        auto toolbars = ole_get(main, &IMainWindow::GetToolBars);
        _toolbar = ole_get(toolbars, &IToolBars::GetToolBar);
        // The button starts disabled; after_selection_change enables it once something is
        // selected. Tests find it by the hint "Probe".
        _button = ole_get(_toolbar, &IToolBar::AddButton);
        ole_call(_button, &IToolBarButton::SetCaption, std::string());
        ole_call(_button, &IToolBarButton::SetStyleValue, 32);
        ole_call(_button, &IToolBarButton::SetOnClick, static_cast<IOnClickEvent*>(this));
        ole_call(_button, &IToolBarButton::SetBitmap, std::string("Probe_OFF"));
        ole_call(_button, &IToolBarButton::SetHint, std::string("Probe"));
        ole_call(_button, &IToolBarButton::SetEnabled, false);
    }

    // Only plug-ins that answer IPlugin add a name, each with a leading space, which gives
    // "initialized: parts.tallymark test.probe". Any plug-in that answers ITestWitness becomes the
    // witness.
    void initialized(IApplication* application) override {
        auto list = ole_get(application, &IApplication::GetPlugins);
        int32_t n = ole_get(list, &IPluginList::GetCount);
        std::string names;
        for (int32_t i = 0; i < n; ++i) {
            auto instance = ole_get(ole_get(list, &IPluginList::GetItem, i), &IPluginItem::GetInstance);
            if (auto plugin = query<IPlugin>(instance)) names += " " + ole_get(plugin, &IPlugin::GetName);
            if (auto witness = query<ITestWitness>(instance)) _witness = witness;
        }
        note("initialized:" + names);
    }

    // The button and toolbar are dropped before the application is detached. The optional throw
    // comes after all of that.
    void done(IApplication* application) override {
        note("done");
        _button = nullptr;
        _toolbar = nullptr;
        DetachApplication(application);
        _application = nullptr;
        // A plug-in whose finalisation fails, for the commands' tests.
        if (std::getenv("TARVIK_PROBE_FAILS_DONE")) throw std::runtime_error("cannot let go");
    }

    HRESULT GetName(std::string& name) override {
        return safecall([&] { name = "test.probe"; });
    }

    // The work runs inside safecall, whose HRESULT is returned to the host's click.
    HRESULT OnClick(IInterface* sender) override {
        return safecall([&] { click(sender); });
    }

    void DragObject(IInterface* dragged) override {
        note(supports<INDraggedPart>(dragged) ? "drag part" : "drag other");
    }

    // With the variable set, the hook throws before noting anything.
    void after_selection_change(INSelection* selection) override {
        // A plug-in whose hook fails, for the commands' tests.
        if (std::getenv("TARVIK_PROBE_REFUSES_SELECTIONS")) throw std::runtime_error("selection refused");
        note("selection " + rt::int_to_str(selection->GetCount()));
        // This is what enables the button: true for one or more selected entities, false for none.
        ole_call(_button, &IToolBarButton::SetEnabled, selection->GetCount() > 0);
    }

    void before_selection_move(INSelection* selection) override {
        note("before move");
        mark(selection, "probe.before_move");
    }

    void after_selection_move(INSelection* selection) override {
        note("after move");
        mark(selection, "probe.after_move");
    }

    void set_preview(bool on) override { note(on ? "preview on" : "preview off"); }

    // Wraps the caption in brackets, but marks it changed only when an entity is given.
    void customize_caption(INEntity* entity, TCaptionRecord& caption) override {
        caption.caption = "[" + caption.caption + "]";
        caption.changed = entity != nullptr;
    }

    std::string trace() override { return _trace; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<INPlugin, INPlugin_init, INPlugin_initialized, INPlugin_done, IPlugin, IOnClickEvent,
                      IDragDropHook, INHook_after_selection_change, INHook_before_selection_move,
                      INHook_after_selection_move, INHook_set_preview, INHook_customize_caption, ITestProbe>(this, iid,
                                                                                                             obj) ||
               CInterfacedObject::get_interface(iid, obj);
    }

private:
    void note(const std::string& line) { _trace += line + "\n"; }

    // Writes "1" under the key on every selected entity, which the tests read back after a move.
    void mark(INSelection* selection, const std::string& key) {
        for (int32_t i = 0; i < selection->GetCount(); ++i) selection->GetItem(i)->GetProperties()->SetValue(key, "1");
    }

    // Draws a one-triangle mesh for the selected entity and links it, leaving the selection and
    // the project's modified flag as they were.
    void click(IInterface* sender) {
        // A sender that is not a toolbar button is refused before anything changes.
        if (!query<IToolBarButton>(sender)) throw EOleSysError(E_INVALIDARG);
        auto project = ole_get(_application, &IApplication::GetProject);
        // The modified flag and the selection are saved first so both can be put back at the end.
        bool modified = ole_get(project, &IProject::GetModified);
        auto saved = SaveSelection(project.get());
        auto native = as_native(ole_get(_application, &IApplication::GetNativeProject));
        // Each click toggles the state; the bitmap and the "probe.clicked" value ("-1" on, "0"
        // off) follow it.
        _on = !_on;
        ole_call(_button, &IToolBarButton::SetBitmap, std::string(_on ? "Probe_ON" : "Probe_OFF"));
        // Iterates the saved copy, since the live selection is cleared inside the loop.
        for (int32_t i = 0; i < saved->count(); ++i) {
            auto entity = saved->item(i);
            ole_call(ole_get(entity, &IEntity::GetProperties), &IPropertyList::SetValue, std::string("probe.clicked"),
                     std::string(_on ? "-1" : "0"));
            // One block and one mesh per entity, so two selected entities give four create calls.
            auto block = native->CreateBlock();
            auto mesh = native->CreateMesh();
            auto data = mesh->GetProgressiveMesh();
            data->AddVertex(make_mesh_vertex(half3(0, 0, 0), half3(0, 0, 0), half2(0, 0)));
            data->AddVertex(make_mesh_vertex(half3(1, 0, 0), half3(0, 0, 0), half2(0, 0)));
            // The triangle's indices 0, 1, 0 refer to the two vertices just added.
            data->AddTriangle(make_mesh_triangle(0, 1, 0, true, true, true));
            mesh->SetParent(block.get());
            query<INEntity>(entity)->GetLinks()->SetLink("probe.works", block.get());
            // Selecting on the way, as regenerations do.
            ole_call(ole_get(project, &IProject::GetSelection), &ISelection::Clear);
        }
        // Selection and modified flag go back after all the edits, so the host ends with the state
        // it had before the click.
        saved->restore();
        ole_call(project, &IProject::SetModified, modified);
    }

    // Fails with E_NOINTERFACE when the project does not answer INProject.
    static ComPtr<INProject> as_native(const ComPtr<IInterface>& project) {
        auto native = query<INProject>(project);
        if (!native) throw EOleSysError(E_NOINTERFACE);
        return native;
    }

    // One newline-ended line per call, returned whole by trace().
    std::string _trace;
    ComPtr<IApplication> _application;
    ComPtr<IToolBar> _toolbar;
    ComPtr<IToolBarButton> _button;
    ComPtr<ITestWitness> _witness;
    bool _on = false;
};

}  // namespace

// detach hands the one reference to the loader instead of releasing it when the ComPtr goes.
TAPI_PLUGIN_EXPORT IInterface* create_object() {
    ComPtr<IInterface> plugin = make_object<CProbePlugin>();
    return plugin.detach();
}
