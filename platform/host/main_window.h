#pragma once
// The host's main window: its handle, icon and font, the plug-ins' toolbar, the dock site, the
// progress display and the message pump through which plug-ins see every message the host's
// loop takes from the queue.
#include <memory>
#include <string>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/hooks.h"
#include "base/tapi/type_library.h"
#include "platform/host/call_log.h"
#include "platform/host/dockers.h"
#include "platform/host/toolbar.h"

namespace host {

struct ProgressState {
    std::string text;
    int32_t position = 0;
    int32_t max = 0;
};

class CMainWindow : public CInterfacedObject,
                    public virtual IMainWindow,
                    public virtual IProgressInfo,
                    public virtual IMessagePump {
public:
    static constexpr int32_t icon_handle = 0x2001;
    static constexpr const char* font_name = "DejaVu Sans";

    // With a shared toolkit the main window is the toolkit's application window; otherwise it
    // is a window of its own.
    CMainWindow(std::shared_ptr<CallLog> log, bool shared_toolkit);
    ~CMainWindow() override;

    // The handle the plug-ins are given: the toolkit's window once show_as has named one.
    HWND handle() const { return _window ? _window : _handle; }
    // The main window is shown by a window toolkit as the window with this handle (0: headless
    // again). Plug-ins started afterwards bind to it.
    void show_as(HWND window) { _window = window; }
    CToolBar& toolbar() { return *_toolbar; }
    CDockSite& dock_site() { return *_dock_site; }
    const ProgressState& progress() const { return _progress; }
    size_t handler_count() const { return _handlers.size(); }
    // The host's loop hands one message to the registered handlers, in registration order,
    // until one of them takes it; true when one did.
    bool dispatch(TMsg& msg);
    // Lets go of everything plug-in code stands behind (before the plug-ins are unloaded).
    void release_plugin_objects();

    // IMainWindow
    HRESULT GetHandle(HWND& handle) override;
    HRESULT GetToolBars(ComPtr<IToolBars>& toolbars) override;
    HRESULT GetDockSite(ComPtr<IDockSite>& site) override;
    HRESULT GetIcon(int32_t& icon) override;
    HRESULT GetFontName(std::string& name) override;
    // IProgressInfo
    void Reset(int32_t max) override;
    void SetText(const std::string& text) override;
    void Step() override;
    void StepBy(int32_t steps) override;
    void SetPosition(int32_t position) override;
    int32_t GetPosition() override { return _progress.position; }
    void SetMax(int32_t max) override;
    int32_t GetMax() override { return _progress.max; }
    std::string GetText() override { return _progress.text; }
    // IMessagePump
    void RegisterHandler(IMessageHandler* handler) override;
    void UnregisterHandler(IMessageHandler* handler) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    void log_progress(const std::string& detail);

    std::shared_ptr<CallLog> _log;
    HWND _handle;
    HWND _window = 0;
    ComPtr<CToolBar> _toolbar;
    ComPtr<CDockSite> _dock_site;
    ProgressState _progress;
    std::vector<ComPtr<IMessageHandler>> _handlers;
};

}  // namespace host
