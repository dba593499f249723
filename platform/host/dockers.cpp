/*
 * Implements the docker panels and the site that makes them. Each setter stores its value and
 * writes one "docker N" record to the shared call log, while getters answer from stored fields.
 * NewDocker numbers each panel by its place among those made so far and keeps a reference to it in
 * _dockers.
 */
#include "platform/host/dockers.h"

#include "base/tapi/host_status.h"
#include "base/tapi/window_procedures.h"
#include "platform/runtime/float_text.h"

namespace host {

// Destroys the panel's own window handle; the plug-in window is a separate field that
// release_window only forgets.
CDocker::~CDocker() { DestroyWindow(_panel_window); }

bool CDocker::get_interface(const GUID& iid, void** obj) {
    return answer<IDocker>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

HRESULT CDocker::logged(const std::string& detail) {
    _log->add(CallKind::docker, "docker " + rt::int_to_str(_index), detail);
    return S_OK;
}

HRESULT CDocker::GetVisible(bool& visible) { return deliver(visible, _visible); }

HRESULT CDocker::GetWindow(intptr_t& window) { return deliver(window, _panel_window); }

HRESULT CDocker::SetCaption(const std::string& caption) {
    _caption = caption;
    return logged("caption=" + caption);
}

HRESULT CDocker::SetVisible(bool visible) {
    _visible = visible;
    return logged(visible ? "visible=true" : "visible=false");
}

HRESULT CDocker::SetWindow(intptr_t window) {
    _plugin_window = window;
    return logged("window=" + rt::int_to_str(window));
}

HRESULT CDocker::GetColor(int32_t& color) { return deliver(color, face_color); }

bool CDockSite::get_interface(const GUID& iid, void** obj) {
    return answer<IDockSite>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

void CDockSite::release_windows() {
    for (const auto& d : _dockers) d->release_window();
}

HRESULT CDockSite::NewDocker(ComPtr<IDocker>& docker) {
    // A new panel's index is its place in _dockers, so the first one made is "docker 0".
    const int index = static_cast<int>(_dockers.size());
    ComPtr<CDocker> d =
        _maker ? _maker(_log, index) : make_object<CDocker>(_log, index, CreateWindowHandle(DefWindowProc));
    _dockers.push_back(d);
    _log->add(CallKind::docker, "docker " + rt::int_to_str(d->index()), "added");
    // The caller and _dockers each hold a reference to the same panel.
    docker = d.get();
    return S_OK;
}

}  // namespace host
