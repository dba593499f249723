#pragma once
// The process-wide registry of connections between event sources and event targets. An
// observer connects itself to the object it observes; the observed object asks for its targets
// that implement an event interface and calls each:
//
//   ConnectEventTarget(program, editor, "program_cnc -> editor_cnc");
//   auto targets = GetEventTargets(IUpdateLockEvents::iid, program);
//   ComPtr<IUpdateLockEvents> target;
//   while (next_target(targets, target)) target->onChanged(program, 0);
//
// Objects are keyed by their inner identity (InnerObject) without holding references. A target
// should disconnect itself before it is destroyed; an object derived from CInterfacedObject
// that is destroyed while still connected is dropped from the table all the same.
//
// When the host installs its event service, every call goes to the service instead and the
// local table is left alone.
#include <string>

#include "base/interfaced_object.h"

struct IEventTargetIterator : virtual IInterface {
    static constexpr GUID iid = make_guid("{4BAB1E47-A8C5-4529-98D3-537E43282382}");
    using Parent = IInterface;
    // target receives the next target as the walk's event interface (a counted reference).
    virtual bool next(void** target) = 0;
};

// The host's event service.
struct IEventHub : virtual IInterface {
    static constexpr GUID iid = make_guid("{C6F4B0A2-93D1-4E6B-8A57-2F0E9B3C41D8}");
    using Parent = IInterface;
    virtual bool connect(IInterface* source, IInterface* target, const std::string& description) = 0;
    virtual bool disconnect(IInterface* source, IInterface* target) = 0;
    virtual ComPtr<IEventTargetIterator> getEventTargets(const GUID& eventID, IInterface* source) = 0;
};

// True when the pair was added; false when it was there already or either is nil. The
// description names the connection for the host's service only.
bool ConnectEventTarget(IInterface* source, IInterface* target, const std::string& description);
// True when the pair was present.
bool DisconnectEventTarget(IInterface* source, IInterface* target);
// Walks the targets of source (in the order of their identities' addresses) that answer eventID.
// The walk stays consistent while connections are made or dropped during it.
ComPtr<IEventTargetIterator> GetEventTargets(const GUID& eventID, IInterface* source);

// The typed form of IEventTargetIterator::next.
template <class I>
bool next_target(IEventTargetIterator* targets, ComPtr<I>& target) {
    void* p = nullptr;
    if (!targets || !targets->next(&p) || !p) {
        target = nullptr;
        return false;
    }
    target = ComPtr<I>::adopt(static_cast<I*>(p));
    return true;
}
template <class I>
bool next_target(const ComPtr<IEventTargetIterator>& targets, ComPtr<I>& target) {
    return next_target(targets.get(), target);
}

// The host glue installs the host's service while the plug-in is attached and clears it
// (nil) when it detaches.
void InstallEventService(IEventHub* service);
ComPtr<IEventHub> InstalledEventService();
