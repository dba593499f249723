/*
 * Keeps a process-wide sorted table of (source, target) identity pairs and walks the targets of
 * one source, unless a host service is installed, in which case each public call is forwarded to
 * it. Rows are ordered by source address, then target address, so one source's targets form a
 * contiguous run that starts at the lower bound of {source, nullptr}. Every insert and erase is
 * reported to each live CEventTargetIterator, which shifts its cursor to keep its place. A
 * per-identity row count decides when the destroy hook is set and lets purge skip identities that
 * have no rows.
 */
#include "base/event_registry.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// Told of every change of the connection table, so that walks in progress keep their place.
struct INotification : virtual IInterface {
    static constexpr GUID iid = make_guid("{2EE64A01-F1E5-4AB7-9570-CA690F7C7684}");
    using Parent = IInterface;
    virtual void connectionInserted(int index) = 0;
    virtual void connectionDeleted(int index) = 0;
};

struct TConnectionRec {
    IInterface* crSource;
    IInterface* crTarget;
};

bool operator<(const TConnectionRec& a, const TConnectionRec& b) {
    // Addresses are compared as integers, which gives one total order over pointers into unrelated
    // objects.
    auto key = [](IInterface* p) { return reinterpret_cast<intptr_t>(p); };
    if (a.crSource != b.crSource) return key(a.crSource) < key(b.crSource);
    return key(a.crTarget) < key(b.crTarget);
}

// Declared ahead because insert passes its address to SetObjectDestroyedHook.
void purge_destroyed(IInterface* identity);

struct Registry {
    // When set, the public functions forward to it and the local table is left as it is.
    ComPtr<IEventHub> service;
    std::vector<TConnectionRec> connections;  // sorted, each pair once
    std::vector<INotification*> walks;        // live iterators, sorted by address
    std::unordered_map<IInterface*, int> rows_naming;  // identity -> rows where it is source or target

    // Clearing the hook here stops it from calling purge on the registry after the registry is
    // destroyed.
    ~Registry() { SetObjectDestroyedHook(nullptr); }

    // The lower-bound position of rec, and whether it is there.
    std::pair<int, bool> locate(const TConnectionRec& rec) const {
        // The position is the insertion point when rec is absent.
        auto it = std::lower_bound(connections.begin(), connections.end(), rec);
        bool found = it != connections.end() && it->crSource == rec.crSource && it->crTarget == rec.crTarget;
        return {static_cast<int>(it - connections.begin()), found};
    }

    bool insert(const TConnectionRec& rec) {
        auto [pos, found] = locate(rec);
        if (found) return false;
        // No counted identity means no rows, so the hook is installed with the first row.
        if (rows_naming.empty()) SetObjectDestroyedHook(&purge_destroyed);
        connections.insert(connections.begin() + pos, rec);
        // A pair whose source is its target is counted twice here and decremented twice in erase,
        // so the counts stay balanced.
        ++rows_naming[rec.crSource];
        ++rows_naming[rec.crTarget];
        for (size_t i = 0; i < walks.size(); ++i) walks[i]->connectionInserted(pos);
        return true;
    }

    void erase(int pos) {
        // Copied because the erase invalidates the reference to the row.
        TConnectionRec rec = connections[pos];
        connections.erase(connections.begin() + pos);
        for (IInterface* p : {rec.crSource, rec.crTarget})
            if (--rows_naming[p] == 0) rows_naming.erase(p);
        for (size_t i = 0; i < walks.size(); ++i) walks[i]->connectionDeleted(pos);
    }

    bool remove(const TConnectionRec& rec) {
        auto [pos, found] = locate(rec);
        if (found) erase(pos);
        return found;
    }

    void purge(IInterface* identity) {
        if (rows_naming.find(identity) == rows_naming.end()) return;
        // After an erase the next row moves into index i, so i advances only when nothing was
        // erased.
        for (int i = 0; i < static_cast<int>(connections.size());) {
            if (connections[i].crSource == identity || connections[i].crTarget == identity)
                erase(i);
            else
                ++i;
        }
    }
};

Registry& registry() {
    // Constructed on first use.
    static Registry r;
    return r;
}

void purge_destroyed(IInterface* identity) { registry().purge(identity); }

IInterface* identity_of(IInterface* obj) { return InnerObject(obj).get(); }

class CEventTargetIterator : public CInterfacedObject, public virtual INotification, public virtual IEventTargetIterator {
public:
    CEventTargetIterator(const GUID& eventID, IInterface* source, IInterface* identity)
        : _source(source), _sourcePtr(identity), _eventID(eventID) {
        auto& walks = registry().walks;
        INotification* self = this;
        // Kept sorted so that the destructor can find this walk by binary search.
        walks.insert(std::lower_bound(walks.begin(), walks.end(), self, std::less<>{}), self);
        _connectionIx = registry().locate({_sourcePtr, nullptr}).first;
    }
    ~CEventTargetIterator() override {
        auto& walks = registry().walks;
        auto it = std::lower_bound(walks.begin(), walks.end(), static_cast<INotification*>(this), std::less<>{});
        // The address is checked before erasing so that only this walk's own entry is removed.
        if (it != walks.end() && *it == this) walks.erase(it);
    }

    bool next(void** target) override {
        if (!target) return false;
        *target = nullptr;
        const auto& connections = registry().connections;
        while (_connectionIx < static_cast<int>(connections.size()) && connections[_connectionIx].crSource == _sourcePtr) {
            ComPtr<IInterface> candidate(connections[_connectionIx].crTarget);
            // The cursor advances before QueryInterface, so a row that does not answer eventID is
            // skipped and is not tried again.
            ++_connectionIx;
            if (candidate->QueryInterface(_eventID, target) == S_OK) return true;
            *target = nullptr;
        }
        return false;
    }

    // A row inserted at or before the cursor is not visited by this walk.
    void connectionInserted(int index) override {
        // With the cursor at 3, an insert at 3 moves it to 4: the new row is skipped and the old
        // row 3, now at 4, comes next.
        if (_connectionIx >= index) ++_connectionIx;
    }
    // The row after a deleted one at the cursor moves into its place, to be visited next.
    void connectionDeleted(int index) override {
        // With the cursor at 3, deleting row 1 moves it to 2, which is still the row that was due
        // next.
        if (index < _connectionIx) --_connectionIx;
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEventTargetIterator, INotification>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<IInterface> _source;  // kept alive for the walk
    IInterface* _sourcePtr;
    GUID _eventID;
    int _connectionIx = 0;
};

// The walk of a source that has no targets.
class CEmptyWalk : public CInterfacedObject, public virtual IEventTargetIterator {
public:
    bool next(void** target) override {
        if (target) *target = nullptr;
        return false;
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEventTargetIterator>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

ComPtr<IEventTargetIterator> empty_walk() {
    // Created once and shared; each call returns another reference to it.
    static const ComPtr<IEventTargetIterator> walk = make_object<CEmptyWalk>();
    return walk;
}

}  // namespace

bool ConnectEventTarget(IInterface* source, IInterface* target, const std::string& description) {
    auto& r = registry();
    if (r.service) return r.service->connect(source, target, description);
    // The nil check applies only to the local table; the service receives nil arguments as they
    // are.
    if (!source || !target) return false;
    return r.insert({identity_of(source), identity_of(target)});
}

bool DisconnectEventTarget(IInterface* source, IInterface* target) {
    auto& r = registry();
    if (r.service) return r.service->disconnect(source, target);
    if (!source || !target) return false;
    return r.remove({identity_of(source), identity_of(target)});
}

ComPtr<IEventTargetIterator> GetEventTargets(const GUID& eventID, IInterface* source) {
    auto& r = registry();
    if (r.service) return r.service->getEventTargets(eventID, source);
    // Most objects are nobody's source. Their walk yields nothing, even when a connection is
    // made during it (a row inserted at the cursor is not visited), so they share one.
    if (r.connections.empty()) return empty_walk();
    IInterface* identity = identity_of(source);
    const auto position = static_cast<std::size_t>(r.locate({identity, nullptr}).first);
    // A source that has no row gets the shared walk instead of a new iterator.
    if (position >= r.connections.size() || r.connections[position].crSource != identity) return empty_walk();
    // The iterator finds the start of the run again in its constructor.
    return make_object<CEventTargetIterator>(eventID, source, identity);
}

// Installing nil switches back to the local table, which keeps the rows it held before.
void InstallEventService(IEventHub* service) { registry().service = service; }

ComPtr<IEventHub> InstalledEventService() { return registry().service; }
