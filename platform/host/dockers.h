#pragma once
// The main window's docker panels: each holds one plug-in window and has a caption, a colour
// and a visibility. Headless, a panel records what it was told (the window it holds is a handle
// that the host only keeps); a host window makes panels that show it (CDockSite::make_dockers).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/type_library.h"
#include "platform/host/call_log.h"

namespace host {

class CDocker : public CInterfacedObject, public virtual IDocker {
public:
    // The colour of a panel's face.
    static constexpr int32_t face_color = 0x00F0F0F0;

    CDocker(std::shared_ptr<CallLog> log, int index, intptr_t window)
        : _log(std::move(log)), _index(index), _panel_window(window) {}

    ~CDocker() override;

    int index() const { return _index; }
    const std::string& caption() const { return _caption; }
    bool visible() const { return _visible; }
    intptr_t plugin_window() const { return _plugin_window; }
    // Lets go of the plug-in window (before the plug-ins are unloaded).
    virtual void release_window() { _plugin_window = 0; }

    HRESULT GetVisible(bool& visible) override;
    HRESULT GetWindow(intptr_t& window) override;
    HRESULT SetCaption(const std::string& caption) override;
    HRESULT SetVisible(bool visible) override;
    HRESULT SetWindow(intptr_t window) override;
    HRESULT GetColor(int32_t& color) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    // Logs a change made through the interface; S_OK.
    HRESULT logged(const std::string& detail);

    std::shared_ptr<CallLog> _log;
    int _index;
    intptr_t _panel_window;
    std::string _caption;
    bool _visible = false;
    intptr_t _plugin_window = 0;
};

// Makes the panel with that index.
using DockerMaker = std::function<ComPtr<CDocker>(std::shared_ptr<CallLog> log, int index)>;

class CDockSite : public CInterfacedObject, public virtual IDockSite {
public:
    explicit CDockSite(std::shared_ptr<CallLog> log) : _log(std::move(log)) {}

    const std::vector<ComPtr<CDocker>>& dockers() const { return _dockers; }
    // New panels come from maker (an empty function: headless panels).
    void make_dockers(DockerMaker maker) { _maker = std::move(maker); }
    // Every panel lets go of the plug-in window it holds (before the plug-ins are unloaded).
    void release_windows();

    HRESULT NewDocker(ComPtr<IDocker>& docker) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    std::shared_ptr<CallLog> _log;
    DockerMaker _maker;
    std::vector<ComPtr<CDocker>> _dockers;
};

}  // namespace host
