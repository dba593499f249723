#pragma once
// The listener a window registers with its editor and with the settings: a reference-counted
// object that passes each event on to the window, which is owned by its parent widget and not
// counted itself. The window clears the handlers before it goes.
#include <functional>

#include "base/interfaced_object.h"
#include "cnc/config/config_interface.h"
#include "cnc/editor/editor_interfaces.h"

class FrameEvents : public CInterfacedObject,
                    public virtual IEditorCNC_events,
                    public virtual IConfigCNC_events {
public:
    std::function<void()> on_program_changed;
    std::function<void()> on_focus_changed;
    std::function<void()> on_config_changed;

    void program_changed(const ComPtr<IEditorCNC>&) override { call(on_program_changed); }
    void focus_changed(const ComPtr<IEditorCNC>&) override { call(on_focus_changed); }
    void expanded_changed(const ComPtr<IEditorCNC>&, const ComPtr<IEntityCNC>&) override {}
    void reserved_event() override {}
    void config_changed(const ComPtr<IConfigCNC>&) override { call(on_config_changed); }

    void clear() { on_program_changed = on_focus_changed = on_config_changed = nullptr; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEditorCNC_events>(this, iid, obj) || answer<IConfigCNC_events>(this, iid, obj) ||
               CInterfacedObject::get_interface(iid, obj);
    }

private:
    static void call(const std::function<void()>& handler) {
        if (handler) handler();
    }
};
