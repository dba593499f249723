/*
 * Links the host's plug-in life cycle to a veneer catalogue and optional windows, and answers
 * other plug-ins' veneer queries through TBlockVeneers. init installs the message boxes, loads the
 * catalogue and then opens the windows. done closes the windows before it saves the catalogue and
 * detaches. Each block operation reads or writes one whole TBlockVeneers record, and each
 * catalogue change sends Veneers_items_change to the registered targets.
 */
#include "bandedit/plugin.h"

#include "bandedit/block_veneers.h"
#include "bandedit/show_exception.h"
#include "bandedit/veneer_events.h"
#include "base/event_registry.h"
#include "base/tapi/hook_application.h"
#include "platform/runtime/ui_service.h"

namespace {

// The side indexes the block record directly, so a value from another module is checked first.
void check_side(TVeneerSide side) {
    // vs_bottom is the last side; anything above it would index past the four edges.
    if (side > vs_bottom) throw EListError("Veneer side out of range");
}

std::string joined_lines(const std::vector<std::string>& lines) {
    std::string text;
    // A newline goes only between lines: {"a", "b"} gives "a\nb".
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

CPlugIn::CPlugIn(std::filesystem::path catalogue_file, VeneerWindowsFactory open_windows,
                 ToolkitUiInstaller install_ui)
    : _catalogue_file(std::move(catalogue_file)), _open_windows(open_windows), _install_ui(install_ui) {}

bool CPlugIn::get_interface(const GUID& iid, void** obj) {
    // The listed interfaces are tried first; any other iid goes to CInterfacedObject.
    return answer<INPlugin, INPlugin_init, INPlugin_initialized, INPlugin_done, INHook_after_selection_change,
                  INHook_after_selection_modified, INHook_after_selection_resize, INPlugin_bandedit>(this, iid, obj) ||
           CInterfacedObject::get_interface(iid, obj);
}

void CPlugIn::init(IApplication* application) {
    run_showing_errors([&] {
        // Installed before anything else, so that the load warning below can be shown.
        if (_install_ui) _install_ui();
        AttachApplication(application);
        _application = application;
        _items = std::make_unique<CVeneersItems>(_catalogue_file);
        // Load problems are only warnings, and init carries on with what was loaded.
        if (!_items->load_problems().empty())
            rt::ui().message_box({joined_lines(_items->load_problems()), "", rt::MessageButtons::ok,
                                  rt::MessageIcon::warning});
        // The windows are opened last, because they use the catalogue made above.
        if (_open_windows) _windows = _open_windows(application, *this);
    });
}

void CPlugIn::done(IApplication* application) {
    // The windows go first: they edit the catalogue until they close.
    _windows.reset();
    // A catalogue that cannot be written is reported; the plug-in still lets go of the host.
    run_showing_errors([&] {
        if (!_items) return;
        const std::vector<std::string> problems = _items->save_items();
        if (!problems.empty())
            rt::ui().message_box({joined_lines(problems), "", rt::MessageButtons::ok, rt::MessageIcon::warning});
    });
    // Released even when saving raised, so veneer_items throws from this point on.
    _items.reset();
    _application = nullptr;
    // Runs in its own guard, so the host is detached even after a failed save.
    run_showing_errors([&] { DetachApplication(application); });
}

// The selection hooks refresh with update_veneers false; set_veneer passes true.
void CPlugIn::after_selection_change(INSelection* selection) { refresh_windows(false); }
void CPlugIn::after_selection_modified(INSelection* selection) { refresh_windows(false); }

void CPlugIn::refresh_windows(bool update_veneers) {
    run_showing_errors([&] {
        if (_windows) _windows->get_data(update_veneers);
    });
}

CVeneersItems& CPlugIn::veneer_items() {
    if (!_items) throw Exception("The veneer catalogue is not loaded.");
    return *_items;
}

void CPlugIn::notify_items_changed() {
    // Targets are looked up by the event interface and by this object seen through
    // INPlugin_bandedit.
    auto targets = GetEventTargets(IVeneers_items_change_event::iid, static_cast<INPlugin_bandedit*>(this));
    ComPtr<IVeneers_items_change_event> target;
    while (next_target(targets, target)) target->Veneers_items_change();
}

bool CPlugIn::read_veneer(INBlock* block, TVeneerSide side, bool reported, GUID& id) {
    check_side(side);
    TBlockVeneers veneers;
    veneers.read(block, reported);
    // An empty id means the edge has no veneer, and the call returns false.
    id = veneers.veneers[side];
    return !id.is_empty();
}

bool CPlugIn::get_veneer(INBlock* block, TVeneerSide side, GUID& id) { return read_veneer(block, side, true, id); }

bool CPlugIn::get_veneer_raw(INBlock* block, TVeneerSide side, GUID& id) {
    return read_veneer(block, side, false, id);
}

// The whole assignment is replaced: the other three edges are stored without veneer.
void CPlugIn::set_veneer(INBlock* block, TVeneerSide side, const GUID& id) {
    check_side(side);
    // An id the catalogue does not hold changes nothing.
    if (!veneer_items().contains(id)) return;
    TBlockVeneers veneers;
    veneers.veneers[side] = id;
    // An empty id leaves the new order empty.
    veneers.switch_order(side, !id.is_empty());
    // The side is taken as seen; write turns and mirrors it back to the stored edge and sets the
    // host's counts again.
    veneers.write(block);
    refresh_windows(true);
}

// The raw form writes the same seen-side record as set_veneer.
void CPlugIn::set_veneer_raw(INBlock* block, TVeneerSide side, const GUID& id) { set_veneer(block, side, id); }

TVeneerOrder CPlugIn::get_order(INBlock* block) {
    TBlockVeneers veneers;
    // The order is empty when the host's counts disagree with the stored ids.
    veneers.read(block, true);
    return veneers.order;
}

void CPlugIn::put_item(const TVeneer& veneer) {
    veneer_items().put_item(veneer);
    notify_items_changed();
}

bool CPlugIn::get_item(const GUID& id, TVeneer& veneer) { return veneer_items().get_item(id, veneer); }

bool CPlugIn::delete_item(const GUID& id) {
    const bool deleted = veneer_items().delete_item(id);
    // Sent whether or not an item was deleted.
    notify_items_changed();
    return deleted;
}

bool CPlugIn::set_default(const GUID& id) {
    const bool set = veneer_items().set_default(id);
    notify_items_changed();
    return set;
}
