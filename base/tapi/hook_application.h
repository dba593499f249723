#pragma once
// Binds the plug-in's window toolkit to the host: the host's main window owns the plug-in's
// windows, its icon and font become the toolkit's, the host's message loop feeds the toolkit's
// message pre-processing, and the host's shared services (event service, window sync, current
// length format) are taken. When the host runs the same toolkit (one toolkit in the process),
// there is nothing to bind and attach and detach only count.
//
// Attach and detach nest: the first attach binds, the detach that brings the count back to 0
// unbinds, calls in between only count. A detach without an attach changes nothing; an attach
// that fails leaves the count as it was and unregisters what it had registered.
#include <cstdint>

#include "base/interfaced_object.h"
#include "base/tapi/hooks.h"
#include "base/tapi/type_library.h"

void AttachApplication(IApplication* app);
void DetachApplication(IApplication* app);

// True when the main window is the toolkit's own application window. Worked out at the first
// call in the process and kept; a failing host call leaves it to be worked out again.
bool IsSharedApplication(IMainWindow* main);
bool IsSharedApplication(IApplication* app);

// The message handler is registered with the pump on the first start and unregistered at the
// matching last stop.
void StartMessageHandler(IMessagePump* pump);
void StopMessageHandler(IMessagePump* pump);

// Feeds the host's messages through the toolkit's own loop steps.
class CMessageHandler : public CInterfacedObject, public virtual IMessageHandler {
public:
    void HandleMessage(TMsg& msg, bool& handled) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IMessageHandler>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

int32_t ApplicationAttachCount();
int32_t MessageHandlerCount();
// Forgets the binding state of the module (counts, the shared answer, the handler); for tests
// that run several hosts in one process.
void ResetApplicationBinding();
