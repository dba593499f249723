/*
 * Implements the host-facing plug-in object. init and start_up wire up, in order, the console, the
 * settings, the application, the toolbar, the message list, the global parameters and the tool
 * table. initialized looks up the veneer service once the host's plug-in list exists, and done
 * tears the same pieces down again. The selection hooks mostly forward to the
 * deferred-regeneration object, always passing the stored application pointer. The interface
 * lookup answers one fixed list of interfaces before falling back to the base class.
 */
#include "cnc/plugin/plugin.h"

#include <memory>

#include "base/debug_log.h"
#include "base/tapi/hook_application.h"
#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/message_form.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/model/program_globals.h"
#include "cnc/plugin/caption_prefix.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/module_startup.h"
#include "cnc/plugin/plugin_windows.h"
#include "cnc/plugin/toolbar_buttons.h"

namespace {

// The first object in the host's plug-in list that answers I.
template <class I>
ComPtr<I> find_plugin_service(IApplication* application) {
    const auto plugins = ole_get(application, &IApplication::GetPlugins);
    const int32_t count = ole_get(plugins, &IPluginList::GetCount);
    for (int32_t i = 0; i < count; ++i) {
        const auto item = ole_get(plugins, &IPluginList::GetItem, i);
        if (auto service = query<I>(ole_get(item, &IPluginItem::GetInstance))) return service;
    }
    return {};
}

}  // namespace

CPlugin::CPlugin() { acquire_module(); }

// _deferred is cleared before the module is released, so whatever it holds is let go while the
// module is still acquired.
CPlugin::~CPlugin() {
    _deferred.clear();
    release_module();
}

ComPtr<CPlugin> new_plugin_object() { return make_object<CPlugin>(); }

bool CPlugin::get_interface(const GUID& iid, void** obj) {
    // An interface added to the base list but left out here is answered only if
    // CInterfacedObject::get_interface answers it.
    return answer<IVeneers_set_block_event, IVeneers_set_selection_event, IProgressInfo, IDragDropHook,
                  INHook_after_project_open, ICNC_Sharing, INPlugin_CNC, INHook_set_preview,
                  INHook_after_selection_copy, INHook_before_selection_copy, INHook_after_selection_clone,
                  INHook_before_selection_clone, INHook_after_selection_mirror, INHook_before_selection_mirror,
                  INHook_customize_caption, INHook_before_selection_delete, INHook_after_selection_rotate,
                  INHook_before_selection_rotate, INHook_after_selection_move, INHook_before_selection_move,
                  INHook_after_selection_resize, INHook_before_selection_resize, INHook_after_selection_change,
                  IOnClickEvent, INPlugin_initialized, INPlugin_done, INPlugin_init, IPlugin>(this, iid, obj) ||
           CInterfacedObject::get_interface(iid, obj);
}

// Life cycle

void CPlugin::init(IApplication* application) {
    // Without a host console, neither the information listener nor the console UI is installed and
    // tell writes nothing; start_up runs either way.
    _console = query<IHostConsole>(application);
    if (_console) {
        install_information_listener([this](const std::string& line) { tell(line); });
        _console_ui = std::make_unique<ScopedConsoleUi>([this](const std::string& line) { tell(line); });
    }
    start_up(application);
}

// Being noexcept with a catch-all, this keeps a failing console write from escaping into whichever
// code was reporting the line. The failure is logged instead.
void CPlugin::tell(const std::string& line) noexcept {
    if (!_console) return;
    try {
        _console->WriteLine(line);
    } catch (...) {
        log_current_exception();
    }
}

void CPlugin::start_up(IApplication* application) {
    // The UI is installed before any other start-up step, so every later step here already finds
    // it in place.
    plugin_windows().install_ui();
    _application = application;
    const auto config = GetConfig();
    config->load_config();
    // Program reads add no inherited drillings until a command asks for them.
    config->set_aktualizuj_dziedziczenia(false);
    AttachApplication(application);
    // On a real display the message list shows in its own window.
    plugin_windows().start();
    const auto main_window = ole_get(application, &IApplication::GetMainWindow);
    _toolbar = ole_get(ole_get(main_window, &IMainWindow::GetToolBars), &IToolBars::GetToolBar);
    // add_buttons uses _toolbar, so it must come after the line above.
    add_buttons();
    message_list = std::make_unique<TInfos>();
    reload_global_parameters();
    // The works look their tools up in the table only once it exists.
    tools();
    report_lines = std::make_unique<rt::StringList>();
}

void CPlugin::add_buttons() {
    IOnClickEvent* handler = this;
    // Edit, export and refresh start disabled. Only the two whole-project toggles take their image
    // state from the configuration here; the part toggles keep the image add_toolbar_button gave
    // them.
    add_toolbar_button(_toolbar.get(), handler, _button_ShowAllWorks, _imageShowAllWorks, show_all_works_row);
    add_toolbar_button(_toolbar.get(), handler, _button_ShowVeneers, _imageShowVeneers, show_veneers_row);
    add_toolbar_button(_toolbar.get(), handler, _button_ShowPartWorks, _imageShowPartWorks, show_part_works_row);
    add_toolbar_button(_toolbar.get(), handler, _button_ShowPartAxis, _imageShowPartAxis, show_part_axis_row);
    add_toolbar_button(_toolbar.get(), handler, _button_refresh, _imageRefresh, refresh_row);
    add_toolbar_button(_toolbar.get(), handler, _button_all, _imageExportAll, export_row);
    add_toolbar_button(_toolbar.get(), handler, _button_edit, _imageEdit, edit_row);
    const auto config = GetConfig();
    show_toggle_image(_button_ShowAllWorks.get(), _imageShowAllWorks, "Show_all_works_in_TRVK_ON",
                      "Show_all_works_in_TRVK_OFF", config->get_show_all_works_in_TRVK());
    show_toggle_image(_button_ShowVeneers.get(), _imageShowVeneers, "Show_veneers_in_TRVK_ON",
                      "Show_veneers_in_TRVK_OFF", config->get_show_veneers_in_TRVK());
    for (const auto* button : {&_button_edit, &_button_all, &_button_refresh})
        ole_call(*button, &IToolBarButton::SetEnabled, false);
}

void CPlugin::initialized(IApplication* application) {
    // Clearing first means that if the search throws, the field stays null rather than holding a
    // service from an earlier call.
    veneer_service = nullptr;
    veneer_service = find_plugin_service<INPlugin_bandedit>(application);
}

// Teardown runs roughly in reverse of start-up. Services and images go before the buttons and
// toolbar, the application is detached before the windows stop, and the listener is removed before
// the console pointer is dropped.
void CPlugin::done(IApplication* application) {
    report_lines.reset();
    barcode_service = nullptr;
    veneer_service = nullptr;
    for (TButtonImage* image : {&_imageShowAllWorks, &_imageShowVeneers, &_imageShowPartWorks, &_imageShowPartAxis,
                                &_imageRefresh, &_imageExportAll, &_imageEdit})
        *image = TButtonImage();
    for (auto* button : {&_button_refresh, &_button_all, &_button_edit, &_button_ShowAllWorks, &_button_ShowVeneers,
                         &_button_ShowPartWorks, &_button_ShowPartAxis})
        *button = nullptr;
    _toolbar = nullptr;
    DetachApplication(application);
    plugin_windows().stop();
    message_list.reset();
    // The listener was installed only when a console existed, so it is removed only in that case.
    if (_console) install_information_listener(nullptr);
    _console_ui.reset();
    _console = nullptr;
    _application = nullptr;
}

HRESULT CPlugin::GetName(std::string& name) {
    return safecall([&] { name = "edit.cnc"; });
}

// The qualified name calls the free function with the stored application, not this member.
ComPtr<INProject> CPlugin::current_project() { return ::current_project(_application.get()); }

// A found service is cached, so only the first successful call searches. A failed search repeats
// on the next call and shows the message form again each time.
bool CPlugin::find_barcode_plugin() {
    if (barcode_service) return true;
    barcode_service = find_plugin_service<IBarcodeService>(_application.get());
    if (barcode_service) return true;
    show_message_form("Plugin \"parts.tallymark\" not exist or is older\n\rThe application Millplan will close.",
                      false, false);
    return false;
}

// Hooks

void CPlugin::before_selection_move(INSelection*) { note_selection_works(); }
// Move, resize, rotate and mirror are bracketed the same way. The before-hook notes the
// selection's works on the deferred object, and the matching after-hook finishes them.
void CPlugin::after_selection_move(INSelection*) { finish_selection_works(); }
void CPlugin::before_selection_resize(INSelection*) { note_selection_works(); }
void CPlugin::after_selection_resize(INSelection*) { finish_selection_works(); }
void CPlugin::before_selection_rotate(INSelection*) { note_selection_works(); }
void CPlugin::after_selection_rotate(INSelection*) { finish_selection_works(); }
void CPlugin::before_selection_mirror(INSelection*) { note_selection_works(); }
void CPlugin::after_selection_mirror(INSelection*) { finish_selection_works(); }
void CPlugin::before_selection_clone(INSelection*) { note_selection_works(); }

void CPlugin::note_selection_works() { _deferred.note_selection_works(_application.get()); }

void CPlugin::finish_selection_works() { _deferred.finish_selection_works(_application.get()); }

// Clone has no finish step. The pending regeneration runs first, then the works of the selection
// as it stands after the clone are noted.
void CPlugin::after_selection_clone(INSelection*) {
    _deferred.run_pending_regeneration(_application.get());
    _deferred.note_selection_works(_application.get());
}

// Deletion reads the host's native selection rather than the hook's argument. It removes the works
// blocks outright, since there is no after-delete hook to bring them back.
void CPlugin::before_selection_delete(INSelection*) { RemoveWorksBlocks(native_selection(_application.get()).get()); }

void CPlugin::after_selection_change(INSelection* selection) { selection_changed(selection); }

void CPlugin::set_preview(bool on) { _deferred.set_preview(_application.get(), on); }

void CPlugin::DragObject(IInterface* dragged) {
    // Only a dragged part raises drag_in_progress; any other dragged object leaves the flag as it
    // was.
    if (supports<INDraggedPart>(dragged)) drag_in_progress = true;
}

void CPlugin::customize_caption(INEntity* entity, TCaptionRecord& caption) {
    // A null entity leaves the caption untouched.
    if (entity) ::customize_caption(*entity, caption);
}
