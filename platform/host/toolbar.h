#pragma once
// The toolbar that carries the plug-ins' buttons: each button's caption, style value, hint,
// bitmap name, enabled state and click handler. A click calls the handler with the button.
// A window that shows the toolbar watches it (CToolBar::watch).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/type_library.h"
#include "platform/host/call_log.h"

namespace host {

class CToolBarButton;

// Told of every button that was added or changed through the interface.
using ToolBarWatcher = std::function<void(const CToolBarButton&)>;

class CToolBarButton : public CInterfacedObject, public virtual IToolBarButton {
public:
    CToolBarButton(std::shared_ptr<CallLog> log, int index, std::shared_ptr<ToolBarWatcher> watcher)
        : _log(std::move(log)), _index(index), _watcher(std::move(watcher)) {}

    int index() const { return _index; }
    const std::string& caption() const { return _caption; }
    int32_t style() const { return _style; }
    const std::string& hint() const { return _hint; }
    const std::string& bitmap() const { return _bitmap; }
    bool enabled() const { return _enabled; }
    bool has_handler() const { return static_cast<bool>(_handler); }
    // Calls the handler with this button: its status, or S_FALSE when the button is disabled
    // or has no handler.
    HRESULT click();
    void release_handler() { _handler = nullptr; }

    HRESULT SetCaption(const std::string& caption) override;
    HRESULT SetStyleValue(int32_t style) override;
    HRESULT SetOnClick(IOnClickEvent* handler) override;
    HRESULT SetBitmap(const std::string& bitmap) override;
    HRESULT SetHint(const std::string& hint) override;
    HRESULT SetEnabled(bool enabled) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    // Logs a change made through the interface and tells the watcher; S_OK.
    HRESULT logged(const std::string& detail);

    std::shared_ptr<CallLog> _log;
    int _index;
    std::shared_ptr<ToolBarWatcher> _watcher;
    std::string _caption;
    int32_t _style = 0;
    std::string _hint;
    std::string _bitmap;
    bool _enabled = true;
    ComPtr<IOnClickEvent> _handler;
};

// The host has one toolbar for the plug-ins; the toolbar list gives it.
class CToolBar : public CInterfacedObject, public virtual IToolBars, public virtual IToolBar {
public:
    explicit CToolBar(std::shared_ptr<CallLog> log)
        : _log(std::move(log)), _watcher(std::make_shared<ToolBarWatcher>()) {}

    const std::vector<ComPtr<CToolBarButton>>& buttons() const { return _buttons; }
    // The one watcher of the buttons (an empty function: none).
    void watch(ToolBarWatcher watcher) { *_watcher = std::move(watcher); }
    // The button whose hint is the given text; nil when there is none.
    CToolBarButton* find_by_hint(const std::string& hint) const;
    // Drops every button's reference to its handler (before the plug-ins are unloaded).
    void release_handlers();

    HRESULT GetToolBar(ComPtr<IToolBar>& toolbar) override;
    HRESULT AddButton(ComPtr<IToolBarButton>& button) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    std::shared_ptr<CallLog> _log;
    // Shared with the buttons, which plug-ins may hold longer than the toolbar lives.
    std::shared_ptr<ToolBarWatcher> _watcher;
    std::vector<ComPtr<CToolBarButton>> _buttons;
};

}  // namespace host
