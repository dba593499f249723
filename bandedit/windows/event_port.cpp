/*
 * Passes the three registry events on to the window's handlers, and sends the two veneer events
 * from a source to each target connected to it.
 */
#include "bandedit/windows/event_port.h"

#include "base/event_registry.h"

void CEventPort::close() {
    on_items_change = nullptr;
    on_items_show = nullptr;
    on_format_change = nullptr;
}

// Each entry point checks its handler first, so an event that reaches a closed port, or one whose
// handler was never set, does nothing.
void CEventPort::Veneers_items_change() {
    if (on_items_change) on_items_change();
}

void CEventPort::Veneers_items_show() {
    if (on_items_show) on_items_show();
}

void CEventPort::changed(IFormatSettings* settings) {
    if (on_format_change) on_format_change(settings);
}

bool CEventPort::get_interface(const GUID& iid, void** obj) {
    // A query for an event whose handler is unset fails before the interface is looked up, so only
    // the handled events are found on the port.
    if (iid == IVeneers_items_change_event::iid && !on_items_change) return false;
    if (iid == IVeneers_items_show_event::iid && !on_items_show) return false;
    if (iid == IFormatSettingsEvents::iid && !on_format_change) return false;
    return answer<IVeneers_items_change_event, IVeneers_items_show_event, IFormatSettingsEvents>(this, iid, obj) ||
           CInterfacedObject::get_interface(iid, obj);
}

void send_items_change(IInterface* source) {
    auto targets = GetEventTargets(IVeneers_items_change_event::iid, source);
    ComPtr<IVeneers_items_change_event> target;
    while (next_target(targets, target)) target->Veneers_items_change();
}

void send_items_show(IInterface* source) {
    auto targets = GetEventTargets(IVeneers_items_show_event::iid, source);
    ComPtr<IVeneers_items_show_event> target;
    while (next_target(targets, target)) target->Veneers_items_show();
}
