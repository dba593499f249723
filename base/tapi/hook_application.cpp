/*
 * Keeps one process-wide Binding record that counts attaches and message-handler starts and caches
 * whether the host runs the toolkit itself. Only the first AttachApplication calls bind, which
 * copies the main window's handle, icon and font into the toolkit and then registers the pump
 * handler, the host services and the formats, taking back what it registered if a later step
 * throws. Only the DetachApplication that brings the count back to 0 calls unbind. CMessageHandler
 * passes each host message through the toolkit's steps.
 */
#include "base/tapi/hook_application.h"

#include "base/conversion_manager.h"
#include "base/event_registry.h"
#include "base/tapi/host_services.h"
#include "base/tapi/host_status.h"
#include "base/tapi/nc_sync.h"
#include "base/tapi/toolkit_application.h"
#include "platform/runtime/utf8.h"

namespace {
// shared_known guards shared, so the main-window handle is compared only until an answer is
// stored; handler is set while handler_count is above 0.
struct Binding {
    int32_t attach_count = 0;
    bool shared_known = false;
    bool shared = false;
    ComPtr<IMessageHandler> handler;
    int32_t handler_count = 0;
};

// A function-local static is created on first use, so the state exists before any attach whatever
// the order of static initialisation.
Binding& binding() {
    static Binding b;
    return b;
}

ComPtr<IMainWindow> main_window(IApplication* app) { return ole_get(app, &IApplication::GetMainWindow); }

// What one attach registered, so that a failure part-way can take it back.
struct Registered {
    ComPtr<IMessagePump> pump;
    bool services = false;
    bool formats = false;

    void undo() {
        if (formats) SetCurrentFormatSettings(DefaultConversionManager()->getDefaultSettings());
        if (services) {
            set_window_sync_service(nullptr);
            InstallEventService(nullptr);
        }
        if (pump) StopMessageHandler(pump.get());
    }
};

void bind(IApplication* app) {
    ComPtr<IMainWindow> main = main_window(app);
    // When the host runs the same toolkit, nothing is copied into the toolkit and nothing is
    // registered.
    if (IsSharedApplication(main.get())) return;

    TToolkitApplication& toolkit = toolkit_application();
    toolkit.owner = ole_get(main, &IMainWindow::GetHandle);
    toolkit.icon = handle_from_host(ole_get(main, &IMainWindow::GetIcon));
    std::string font = ole_get(main, &IMainWindow::GetFontName);
    font.resize(rt::code_point_prefix(font, TToolkitApplication::font_name_capacity));
    toolkit.default_font_name = std::move(font);

    // Each registration is recorded as soon as it happens, so undo takes back only what was done
    // before a throw.
    Registered registered;
    try {
        if (auto pump = query<IMessagePump>(main)) {
            StartMessageHandler(pump.get());
            registered.pump = pump;
        }
        if (auto services = query<IHostServices>(app)) {
            // The flag is set before both calls, so a throw from either of them still resets both
            // services to nil.
            registered.services = true;
            InstallEventService(services->GetEventService().get());
            set_window_sync_service(services->GetWindowSyncService());
        }
        if (auto formats = query<IHostFormats>(app)) {
            if (auto settings = formats->GetFormatSettings()) {
                registered.formats = true;
                SetCurrentFormatSettings(settings);
            }
        }
    } catch (...) {
        registered.undo();
        // The exception goes on to AttachApplication, which takes the count back.
        throw;
    }
}

void unbind(IApplication* app) {
    ComPtr<IMainWindow> main = main_window(app);
    if (IsSharedApplication(main.get())) return;
    // The host's interfaces are queried again instead of reusing what bind recorded; the toolkit
    // fields copied from the main window are left as they are.
    if (supports<IHostFormats>(app)) SetCurrentFormatSettings(DefaultConversionManager()->getDefaultSettings());
    if (supports<IHostServices>(app)) {
        set_window_sync_service(nullptr);
        InstallEventService(nullptr);
    }
    if (auto pump = query<IMessagePump>(main)) StopMessageHandler(pump.get());
}
}  // namespace

void AttachApplication(IApplication* app) {
    Binding& b = binding();
    // Post-increment means only the call that finds 0 binds: 0 becomes 1 and binds, 1 becomes 2
    // and returns.
    if (b.attach_count++ > 0) return;
    try {
        bind(app);
    } catch (...) {
        // A failed first attach puts the count back to 0, so the next attach tries to bind again.
        --b.attach_count;
        throw;
    }
}

void DetachApplication(IApplication* app) {
    Binding& b = binding();
    // An unmatched detach leaves the count at 0 instead of letting it go negative.
    if (b.attach_count <= 0) return;
    if (--b.attach_count > 0) return;
    unbind(app);
}

bool IsSharedApplication(IMainWindow* main) {
    Binding& b = binding();
    if (!b.shared_known) {
        HWND handle = ole_get(main, &IMainWindow::GetHandle);
        b.shared = handle == toolkit_application().handle;
        b.shared_known = true;
    }
    return b.shared;
}

bool IsSharedApplication(IApplication* app) {
    // Once the answer is known, it is returned without asking the application for its main window.
    if (binding().shared_known) return binding().shared;
    return IsSharedApplication(main_window(app).get());
}

void StartMessageHandler(IMessagePump* pump) {
    Binding& b = binding();
    // Only the first start creates the handler; later starts only count. With a nil pump the
    // handler is still created and counted but never registered.
    if (b.handler_count == 0) {
        ComPtr<IMessageHandler> handler = make_object<CMessageHandler>();
        if (pump) pump->RegisterHandler(handler.get());
        b.handler = handler;
    }
    ++b.handler_count;
}

void StopMessageHandler(IMessagePump* pump) {
    Binding& b = binding();
    if (b.handler_count <= 0) return;
    if (--b.handler_count > 0) return;
    // Moving the handler out clears the Binding's reference first, so it is gone even if
    // UnregisterHandler throws.
    ComPtr<IMessageHandler> handler = std::move(b.handler);
    if (pump && handler) pump->UnregisterHandler(handler.get());
}

void CMessageHandler::HandleMessage(TMsg& msg, bool& handled) {
    TToolkitApplication& toolkit = toolkit_application();
    if (toolkit.on_message) toolkit.on_message(msg, handled);
    auto takes = [&](const std::function<bool(TMsg&)>& step) { return step && step(msg); };
    // || stops at the first step that returns true. pre_process and hint_message run even when
    // on_message set handled; the MDI, key and dialog steps run only when it did not.
    bool taken =
        takes(toolkit.pre_process) || takes(toolkit.hint_message) ||
        (!handled && (takes(toolkit.mdi_message) || takes(toolkit.key_message) || takes(toolkit.dialog_message)));
    // check_synchronize runs only when no step took the message, even if on_message marked it
    // handled.
    if (taken)
        handled = true;
    else
        toolkit.check_synchronize();
}

int32_t ApplicationAttachCount() { return binding().attach_count; }
int32_t MessageHandlerCount() { return binding().handler_count; }

// Assigning a fresh Binding drops the handler reference without unregistering it from any pump.
void ResetApplicationBinding() { binding() = Binding{}; }
