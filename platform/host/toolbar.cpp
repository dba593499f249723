/*
 * Implements the plug-in toolbar. Every change made through a button's interface is logged as
 * "button N", and the shared watcher is told about it. A click reaches the handler only when the
 * button is enabled. The one toolbar object answers both the toolbar list and the toolbar
 * interfaces. It gives each new button the next index along with its own log and watcher.
 */
#include "platform/host/toolbar.h"

#include "base/tapi/host_status.h"
#include "platform/runtime/float_text.h"

namespace host {

bool CToolBarButton::get_interface(const GUID& iid, void** obj) {
    return answer<IToolBarButton>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

HRESULT CToolBarButton::logged(const std::string& detail) {
    _log->add(CallKind::toolbar, "button " + rt::int_to_str(_index), detail);
    // The watcher is shared with the toolbar; when it holds an empty function nobody is told.
    if (*_watcher) (*_watcher)(*this);
    return S_OK;
}

HRESULT CToolBarButton::click() {
    // A disabled button or one with no handler does nothing and is not logged.
    if (!_enabled || !_handler) return S_FALSE;
    _log->add(CallKind::toolbar, "button " + rt::int_to_str(_index), "click");
    // The handler is kept in a local pointer for the call, so that clearing the button's handler
    // inside OnClick does not drop the one being run.
    ComPtr<IOnClickEvent> handler = _handler;
    return handler->OnClick(static_cast<IToolBarButton*>(this));
}

HRESULT CToolBarButton::SetCaption(const std::string& caption) {
    _caption = caption;
    return logged("caption=" + caption);
}

HRESULT CToolBarButton::SetStyleValue(int32_t style) {
    _style = style;
    return logged("style=" + rt::int_to_str(style));
}

HRESULT CToolBarButton::SetOnClick(IOnClickEvent* handler) {
    _handler = handler;
    return logged(handler ? "handler set" : "handler cleared");
}

HRESULT CToolBarButton::SetBitmap(const std::string& bitmap) {
    _bitmap = bitmap;
    return logged("bitmap=" + bitmap);
}

HRESULT CToolBarButton::SetHint(const std::string& hint) {
    _hint = hint;
    return logged("hint=" + hint);
}

HRESULT CToolBarButton::SetEnabled(bool enabled) {
    _enabled = enabled;
    return logged(enabled ? "enabled=true" : "enabled=false");
}

bool CToolBar::get_interface(const GUID& iid, void** obj) {
    return answer<IToolBars, IToolBar>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

CToolBarButton* CToolBar::find_by_hint(const std::string& hint) const {
    for (const auto& b : _buttons)
        if (b->hint() == hint) return b.get();
    return nullptr;
}

void CToolBar::release_handlers() {
    for (const auto& b : _buttons) b->release_handler();
}

// The toolbar list gives this same object as its only toolbar.
HRESULT CToolBar::GetToolBar(ComPtr<IToolBar>& toolbar) { return deliver(toolbar, this); }

HRESULT CToolBar::AddButton(ComPtr<IToolBarButton>& button) {
    // The index is the count before the push, so buttons are numbered 0, 1, 2 and so on.
    auto b = make_object<CToolBarButton>(_log, static_cast<int>(_buttons.size()), _watcher);
    _buttons.push_back(b);
    _log->add(CallKind::toolbar, "button " + rt::int_to_str(b->index()), "added");
    // The watcher learns of the new button before the plug-in has set any of its fields.
    if (*_watcher) (*_watcher)(*b);
    button = b.get();
    return S_OK;
}

}  // namespace host
