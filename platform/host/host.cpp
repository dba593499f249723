/*
 * Owns the application object, the plug-in libraries and the error list, and turns host commands
 * into hook calls on the loaded plug-ins. Selection commands go through modify_selection with a
 * before hook, the change itself and an after hook; select, clone, delete and open_project end
 * with after_selection_change. Plug-ins are loaded, then started once with init and initialized;
 * stopping fires done. Unloading builds pending meshes and releases the window's plug-in objects
 * before the libraries are closed. Exceptions caught by guarded are kept in _errors and passed to
 * on_error.
 */
#include "platform/host/host.h"

#include "base/tapi/hooks.h"
#include "platform/host/barcode_service.h"
#include "platform/host/project_file.h"

namespace host {

namespace {
// What the host hands to the drag hook when a part is dragged into the project.
class CDraggedPart : public CInterfacedObject, public virtual INDraggedPart {
protected:
    // Answers INDraggedPart itself and hands every other interface id to the base class.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<INDraggedPart>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

}  // namespace

Host::Host(const HostOptions& options)
    : _log(std::make_shared<CallLog>(options.call_log)), _application(make_object<CApplication>(options, _log)) {
    // The barcode service is a plug-in entry with no library behind it, so it is added here and
    // added again after unload_plugins clears the entries.
    if (options.barcode_plugin) add_plugin(CBarcodeService::plugin_name, make_object<CBarcodeService>());
}

Host::~Host() {
    // Plug-ins are stopped and unloaded first, so done reaches them while the project still holds
    // its entities; only then is the project cleared.
    unload_plugins();
    project().clear();
}

// Runs fn and turns any exception into a message prefixed with what. For example, guarded("click",
// ...) where fn throws runtime_error("x") records "click: x", and a non-std exception gives
// "click: unknown error".
void Host::guarded(const std::string& what, const std::function<void()>& fn) {
    std::string error;
    try {
        fn();
        return;
    } catch (const std::exception& e) {
        error = what + ": " + e.what();
    } catch (...) {
        error = what + ": unknown error";
    }
    _errors.push_back(error);
    if (on_error) on_error(error);
}

std::vector<ComPtr<IInterface>> Host::instances() const {
    std::vector<ComPtr<IInterface>> out;
    for (const auto& entry : _application->plugins().entries()) out.push_back(entry.instance);
    return out;
}

std::vector<PluginEntry> Host::plugins() const { return _application->plugins().entries(); }

// Projects

void Host::open_project(const std::string& path) {
    load_project_file(project(), path);
    fire<INHook_after_project_open>("after_project_open", [&](auto& h) { h.after_project_open(&project()); });
    fire_selection(&INHook_after_selection_change::after_selection_change, "after_selection_change");
}

void Host::save_project(const std::string& path) { save_project_file(project(), path); }

// Plug-ins

void Host::load_plugin(const std::string& path) {
    // An exception from opening the library or creating the object propagates to the caller, and
    // nothing is registered in that case.
    auto library = PluginLibrary::open(path);
    ComPtr<IInterface> instance = library->create_object();
    _application->plugins().add({path, std::move(instance)});
    // The library is kept after its instance is registered; unload_plugins clears the entries
    // before popping the libraries, so instances go before their code.
    _libraries.push_back(std::move(library));
}

void Host::add_plugin(const std::string& name, ComPtr<IInterface> instance) {
    if (instance) _application->plugins().add({name, std::move(instance)});
}

void Host::start_plugins() {
    // The _started flag makes this run init and then initialized only once, until stop_plugins
    // clears the flag.
    if (_started) return;
    _started = true;
    IApplication* app = _application.get();
    fire<INPlugin_init>("init", [&](auto& p) { p.init(app); });
    fire<INPlugin_initialized>("initialized", [&](auto& p) { p.initialized(app); });
}

void Host::load_plugins(const std::vector<std::string>& paths) {
    for (const auto& path : paths) load_plugin(path);
    start_plugins();
}

void Host::stop_plugins() {
    if (!_started) return;
    IApplication* app = _application.get();
    fire<INPlugin_done>("done", [&](auto& p) { p.done(app); });
    _started = false;
}

void Host::unload_plugins() {
    stop_plugins();
    // Nothing of the host may keep plug-in code alive past its library: meshes a plug-in
    // handed as builders are built now.
    project().walk([](CEntity& e) { e.build_mesh(); });
    main_window().release_plugin_objects();
    _application->plugins().clear();
    while (!_libraries.empty()) _libraries.pop_back();
    if (_application->options().barcode_plugin)
        add_plugin(CBarcodeService::plugin_name, make_object<CBarcodeService>());
}

// Commands

void Host::select(const std::vector<CEntity*>& entities) {
    // Null entities, entities of another project and deleted entities are dropped. The hook fires
    // even when nothing is left and the selection becomes empty.
    std::vector<ComPtr<CEntity>> list;
    for (CEntity* e : entities)
        if (e && e->project() == &project() && !e->is_deleted()) list.emplace_back(e);
    project().selection().set(std::move(list));
    fire_selection(&INHook_after_selection_change::after_selection_change, "after_selection_change");
}

void Host::move_selection(const float3& offset) {
    modify_selection(&INHook_before_selection_move::before_selection_move, "before_selection_move",
                     &INHook_after_selection_move::after_selection_move, "after_selection_move", true,
                     [&](const auto& entities) {
                         for (const auto& e : entities) e->translate(offset);
                     });
}

void Host::resize_selection(const float3& size) {
    modify_selection(&INHook_before_selection_resize::before_selection_resize, "before_selection_resize",
                     &INHook_after_selection_resize::after_selection_resize, "after_selection_resize", true,
                     [&](const auto& entities) {
                         for (const auto& e : entities)
                             if (e->kind() == EntityKind::part || e->kind() == EntityKind::block) e->SetSize(size);
                     });
}

void Host::rotate_selection(double angle) {
    modify_selection(&INHook_before_selection_rotate::before_selection_rotate, "before_selection_rotate",
                     &INHook_after_selection_rotate::after_selection_rotate, "after_selection_rotate", true,
                     [&](const auto& entities) {
                         // The pivot is the centre of the merged world bounds of every selected
                         // entity. turn = T(c)·R·T(−c) moves that centre to the origin, turns
                         // about the y axis by angle, and moves it back, so the group turns as
                         // one.
                         Bounds box = entities.front()->world_bounds();
                         for (const auto& e : entities) box = merge_bounds(box, e->world_bounds());
                         float3 centre = (box.min + box.max) * 0.5;
                         float4x4 turn = matrix_product(
                             translation_matrix(centre),
                             matrix_product(rotation_matrix(float3(0, angle, 0)), translation_matrix(-centre)));
                         for (const auto& e : entities) e->transform(turn);
                     });
}

void Host::mirror_selection() {
    modify_selection(&INHook_before_selection_mirror::before_selection_mirror, "before_selection_mirror",
                     &INHook_after_selection_mirror::after_selection_mirror, "after_selection_mirror", true,
                     [&](const auto& entities) {
                         // Toggles the flag, so mirroring twice restores the entity.
                         for (const auto& e : entities) e->edit_state().mirrored = !e->state().mirrored;
                     });
}

void Host::clone_selection() {
    modify_selection(&INHook_before_selection_clone::before_selection_clone, "before_selection_clone",
                     &INHook_after_selection_clone::after_selection_clone, "after_selection_clone", false,
                     [&](const auto& originals) {
                         std::vector<ComPtr<CEntity>> clones;
                         for (const auto& e : originals) clones.push_back(project().clone_entity(e.get()));
                         // The clones replace the originals as the selection, so the after hooks
                         // and the following after_selection_change see the clones.
                         project().selection().set(std::move(clones));
                     });
    fire_selection(&INHook_after_selection_change::after_selection_change, "after_selection_change");
}

void Host::copy_selection() {
    // With an empty selection, neither copy hook fires; the host itself copies no data.
    if (project().selection().entities().empty()) return;
    fire_selection(&INHook_before_selection_copy::before_selection_copy, "before_selection_copy");
    fire_selection(&INHook_after_selection_copy::after_selection_copy, "after_selection_copy");
}

void Host::delete_selection() {
    modify_selection(&INHook_before_selection_delete::before_selection_delete, "before_selection_delete",
                     &INHook_after_selection_change::after_selection_change, "after_selection_change", false,
                     [&](const auto& entities) {
                         for (const auto& e : entities) project().delete_entity(e.get());
                         // The selection is emptied after the entities are deleted, so it never
                         // holds deleted entities when after_selection_change fires.
                         project().selection().set({});
                     });
}

void Host::set_preview(bool on) {
    fire<INHook_set_preview>("set_preview", [&](auto& h) { h.set_preview(on); });
}

void Host::drag(IInterface* dragged) {
    fire<IDragDropHook>("drag", [&](auto& h) { h.DragObject(dragged); });
}

void Host::drag_part() {
    ComPtr<INDraggedPart> part = make_object<CDraggedPart>();
    drag(part.get());
}

std::string Host::caption(CEntity& entity) {
    TCaptionRecord record;
    // The caption starts as the entity's name; each hook may rewrite record.caption, and the
    // caption returned is whatever the hooks leave.
    record.caption = entity.name();
    fire<INHook_customize_caption>("customize_caption",
                                   [&](auto& h) { h.customize_caption(static_cast<INEntity*>(&entity), record); });
    return record.caption;
}

HRESULT Host::click(CToolBarButton& button) {
    HRESULT result = E_UNEXPECTED;
    // If button.click() throws, guarded records the error and the result stays E_UNEXPECTED.
    guarded("click", [&] { result = button.click(); });
    return result;
}

HRESULT Host::click(int index) {
    const auto& buttons = toolbar().buttons();
    // An out-of-range index returns E_INVALIDARG without clicking anything.
    if (index < 0 || index >= static_cast<int>(buttons.size())) return E_INVALIDARG;
    return click(*buttons[static_cast<size_t>(index)]);
}

}  // namespace host
