/*
 * Implements the main window's side of the host. The constructor picks the window handle, and
 * get_interface answers the three plug-in interfaces. dispatch passes one message to the
 * registered handlers until one takes it. The progress methods keep a ProgressState and log each
 * change to the shared call log as a progress entry. release_plugin_objects drops every plug-in
 * reference held by the toolbar, the dock site and the handler list.
 */
#include "platform/host/main_window.h"

#include <algorithm>

#include "base/tapi/host_status.h"
#include "base/tapi/window_procedures.h"
#include "platform/runtime/float_text.h"

namespace host {

CMainWindow::CMainWindow(std::shared_ptr<CallLog> log, bool shared_toolkit)
    : _log(std::move(log)), _toolbar(make_object<CToolBar>(_log)), _dock_site(make_object<CDockSite>(_log)) {
    if (shared_toolkit) {
        _handle = TOOLKIT_APPLICATION_WINDOW;
        // The toolkit's window is registered only when it does not already exist, so a second main
        // window reuses the same handle.
        if (!IsWindow(TOOLKIT_APPLICATION_WINDOW)) RegisterWindowHandle(TOOLKIT_APPLICATION_WINDOW, DefWindowProc);
    } else {
        _handle = CreateWindowHandle(DefWindowProc);
    }
}

CMainWindow::~CMainWindow() {
    // Only a window made by the constructor is destroyed; the shared toolkit window is left for
    // others.
    if (_handle != TOOLKIT_APPLICATION_WINDOW) DestroyWindow(_handle);
}

bool CMainWindow::get_interface(const GUID& iid, void** obj) {
    return answer<IMainWindow, IProgressInfo, IMessagePump>(this, iid, obj) ||
           CInterfacedObject::get_interface(iid, obj);
}

bool CMainWindow::dispatch(TMsg& msg) {
    bool handled = false;
    // The loop runs over a copy, so a handler may register or unregister during HandleMessage
    // without breaking the iteration.
    auto handlers = _handlers;
    for (const auto& h : handlers) {
        h->HandleMessage(msg, handled);
        if (handled) break;
    }
    return handled;
}

void CMainWindow::release_plugin_objects() {
    _toolbar->release_handlers();
    _dock_site->release_windows();
    _handlers.clear();
}

HRESULT CMainWindow::GetHandle(HWND& handle) { return deliver(handle, this->handle()); }

HRESULT CMainWindow::GetToolBars(ComPtr<IToolBars>& toolbars) { return deliver(toolbars, _toolbar.get()); }

HRESULT CMainWindow::GetDockSite(ComPtr<IDockSite>& site) { return deliver(site, _dock_site.get()); }

HRESULT CMainWindow::GetIcon(int32_t& icon) { return deliver(icon, icon_handle); }

HRESULT CMainWindow::GetFontName(std::string& name) { return deliver(name, font_name); }

void CMainWindow::log_progress(const std::string& detail) { _log->add(CallKind::progress, "", detail); }

void CMainWindow::Reset(int32_t max) {
    _progress.position = 0;
    _progress.max = max;
    log_progress("reset " + rt::int_to_str(max));
}

void CMainWindow::SetText(const std::string& text) {
    _progress.text = text;
    log_progress("text=" + text);
}

void CMainWindow::Step() { StepBy(1); }

void CMainWindow::StepBy(int32_t steps) {
    // The sum is widened to 64 bits and clamped, so stepping INT32_MAX - 1 by 5 leaves INT32_MAX
    // rather than wrapping.
    int64_t next = static_cast<int64_t>(_progress.position) + steps;
    _progress.position = static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
    log_progress("step " + rt::int_to_str(_progress.position));
}

void CMainWindow::SetPosition(int32_t position) {
    _progress.position = position;
    log_progress("position " + rt::int_to_str(position));
}

void CMainWindow::SetMax(int32_t max) {
    _progress.max = max;
    log_progress("max " + rt::int_to_str(max));
}

void CMainWindow::RegisterHandler(IMessageHandler* handler) {
    if (!handler) return;
    // A handler already in the list is not added again, so it sees each message at most once.
    if (std::any_of(_handlers.begin(), _handlers.end(), [&](const auto& h) { return h.get() == handler; })) return;
    _handlers.emplace_back(handler);
}

void CMainWindow::UnregisterHandler(IMessageHandler* handler) {
    // A handler not in the list, or null, removes nothing.
    std::erase_if(_handlers, [&](const ComPtr<IMessageHandler>& h) { return h.get() == handler; });
}

}  // namespace host
