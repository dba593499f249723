#pragma once
// A window's face in the event registry. Windows are owned by Qt, not by reference counts, so
// each one keeps a port: the port is the window's identity as a source and answers, as a
// target, exactly the events the window handles, passing them on to it.
#include <functional>

#include "bandedit/veneer_events.h"
#include "base/format_settings.h"
#include "base/interfaced_object.h"

class CEventPort : public CInterfacedObject,
                   public virtual IVeneers_items_change_event,
                   public virtual IVeneers_items_show_event,
                   public virtual IFormatSettingsEvents {
public:
    // Unset handlers leave their event unanswered.
    std::function<void()> on_items_change;
    std::function<void()> on_items_show;
    std::function<void(IFormatSettings*)> on_format_change;

    IInterface* identity() { return static_cast<IVeneers_items_change_event*>(this); }
    // Drops the handlers, so that a call reaching the port after its window is gone does nothing.
    void close();

    void Veneers_items_change() override;
    void Veneers_items_show() override;
    void changed(IFormatSettings* settings) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;
};

// Sends Veneers_items_change / Veneers_items_show to every target connected to the source.
void send_items_change(IInterface* source);
void send_items_show(IInterface* source);
