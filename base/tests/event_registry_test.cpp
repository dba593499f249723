/*
 * Tests the event registry's free functions: connecting and disconnecting source–target pairs,
 * walking a source's targets that answer an event interface, and handing every call to an
 * installed hub. CTarget appends itself to a shared log when pinged and can run an on_ping
 * callback in the middle of a walk, so tests can change the registry while a walk is running.
 * make_targets sorts new targets by identity address, so the expected log order matches the order
 * a walk visits them. Most tests disconnect the pairs they made, so later tests start from an
 * empty table.
 */
#include "base/event_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The event interface used by these tests; its iid is the event ID passed to GetEventTargets, and
// Parent names the interface it extends.
struct IPing : virtual IInterface {
    static constexpr GUID iid = make_guid("{9E3D1C2B-7A6F-4E5D-8C4B-3A2F1E0D9C8B}");
    using Parent = IInterface;
    virtual void ping() = 0;
};

// A target answering IPing (or not); on_ping runs inside the call.
class CTarget : public CInterfacedObject, public virtual IPing {
public:
    // A null log means pings are not recorded; pingable false makes the object refuse IPing, so a
    // walk for IPing passes over it.
    explicit CTarget(std::vector<CTarget*>* log = nullptr, bool pingable = true) : _log(log), _pingable(pingable) {}
    // The ping is logged before on_ping runs, so a callback that disconnects or destroys targets
    // still leaves this ping in the log.
    void ping() override {
        if (_log) _log->push_back(this);
        if (on_ping) on_ping();
    }
    std::function<void()> on_ping;

protected:
    // When not pingable, only the base class answers, so a query for IPing fails and the registry
    // does not hand this target out.
    bool get_interface(const GUID& iid, void** obj) override {
        return (_pingable && answer<IPing>(this, iid, obj)) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    std::vector<CTarget*>* _log;
    bool _pingable;
};

// next_target fills target with each target of source that answers IPing, in turn, and returns
// false once the walk is done. Because target is a ComPtr, the object being pinged stays alive for
// the whole call.
void ping_all(IInterface* source) {
    auto targets = GetEventTargets(IPing::iid, source);
    ComPtr<IPing> target;
    while (next_target(targets, target)) target->ping();
}

// Targets in the order a walk visits them: ascending identity address.
std::vector<ComPtr<CTarget>> make_targets(int n, std::vector<CTarget*>* log) {
    std::vector<ComPtr<CTarget>> targets;
    for (int i = 0; i < n; ++i) targets.push_back(make_object<CTarget>(log));
    // Sorts by InnerObject, the identity pointer, not by the face pointer. std::less gives a total
    // order even on pointers to unrelated objects.
    std::sort(targets.begin(), targets.end(), [](const ComPtr<CTarget>& a, const ComPtr<CTarget>& b) {
        return std::less<IInterface*>{}(InnerObject(a).get(), InnerObject(b).get());
    });
    return targets;
}

// The registry takes IInterface pointers; this picks that face of a target.
IInterface* face(const ComPtr<CTarget>& t) { return static_cast<IInterface*>(t.get()); }

// Connect and disconnect return true only when the table changed. A second connect with a
// different description adds no row, and a null source or target changes nothing.
TEST(EventRegistryTest, ConnectAndDisconnectReportWhetherTheyChangedSomething) {
    auto s = make_object<CTarget>(), t = make_object<CTarget>();
    EXPECT_TRUE(ConnectEventTarget(face(s), face(t), ""));
    EXPECT_FALSE(ConnectEventTarget(face(s), face(t), "again"));
    // Another face of the same object is the same identity.
    EXPECT_FALSE(ConnectEventTarget(face(s), static_cast<IPing*>(t.get()), ""));
    EXPECT_FALSE(ConnectEventTarget(nullptr, face(t), ""));
    EXPECT_FALSE(ConnectEventTarget(face(s), nullptr, ""));
    EXPECT_TRUE(DisconnectEventTarget(face(s), face(t)));
    EXPECT_FALSE(DisconnectEventTarget(face(s), face(t)));
    EXPECT_FALSE(DisconnectEventTarget(nullptr, nullptr));
}

// Targets are connected in scrambled order, along with one that refuses IPing. A row whose source
// is targets[0] must not be walked for s. The log must come out in address order, without the deaf
// target.
TEST(EventRegistryTest, WalkVisitsTargetsInAddressOrderAndSkipsOthers) {
    std::vector<CTarget*> log;
    auto s = make_object<CTarget>();
    auto targets = make_targets(3, &log);
    auto deaf = make_object<CTarget>(&log, false);
    for (auto& t : {targets[2], deaf, targets[0], targets[1]}) ConnectEventTarget(face(s), face(t), "");
    ConnectEventTarget(face(targets[0]), face(targets[1]), "");  // another source's row

    ping_all(face(s));
    EXPECT_THAT(log, ElementsAre(targets[0].get(), targets[1].get(), targets[2].get()));

    // deaf is a source of nothing, so its iterator ends at once. p is preset to a non-null value
    // to show that next writes null when it ends.
    auto none = GetEventTargets(IPing::iid, face(deaf));
    void* p = &log;
    EXPECT_FALSE(none->next(&p));
    EXPECT_EQ(p, nullptr);
    for (auto& t : {targets[0], targets[1], targets[2], deaf}) DisconnectEventTarget(face(s), face(t));
    DisconnectEventTarget(face(targets[0]), face(targets[1]));
}

TEST(EventRegistryTest, ChangesDuringAWalkNeitherRepeatNorSkip) {
    std::vector<CTarget*> log;
    auto s = make_object<CTarget>();
    auto t = make_targets(5, &log);
    auto connect_all = [&] {
        for (auto& x : t) ConnectEventTarget(face(s), face(x), "");
    };
    auto disconnect_all = [&] {
        for (auto& x : t) DisconnectEventTarget(face(s), face(x));
    };

    // The target just told, and one told before, disconnect during the walk.
    connect_all();
    // t[2] disconnects itself and t[0], which was already told. The walk still goes on to t[3] and
    // t[4], and no one is told twice.
    t[2]->on_ping = [&] {
        DisconnectEventTarget(face(s), face(t[2]));
        DisconnectEventTarget(face(s), face(t[0]));
    };
    ping_all(face(s));
    EXPECT_THAT(log, ElementsAre(t[0].get(), t[1].get(), t[2].get(), t[3].get(), t[4].get()));

    // A target not yet told disconnects: it is not told.
    log.clear();
    t[2]->on_ping = nullptr;
    connect_all();
    // t[3] lies ahead of the cursor when t[1] disconnects it, so the walk never reaches it.
    t[1]->on_ping = [&] { DisconnectEventTarget(face(s), face(t[3])); };
    ping_all(face(s));
    EXPECT_THAT(log, ElementsAre(t[0].get(), t[1].get(), t[2].get(), t[4].get()));

    // Connecting during a walk: a target behind the cursor is not told, one ahead is; a nested
    // walk over the same source runs to its end.
    log.clear();
    t[1]->on_ping = nullptr;
    disconnect_all();
    for (int i : {1, 2}) ConnectEventTarget(face(s), face(t[i]), "");
    t[1]->on_ping = [&] {
        ConnectEventTarget(face(s), face(t[0]), "");
        ConnectEventTarget(face(s), face(t[4]), "");
    };
    t[2]->on_ping = [&] {
        // The callback clears itself before the nested walk, so the nested ping of t[2] does not
        // start yet another walk.
        t[2]->on_ping = nullptr;
        ping_all(face(s));
    };
    ping_all(face(s));
    // Trace: t1 is logged and connects t0 (behind the cursor) and t4 (ahead). t2 is logged and
    // starts a nested walk that logs t0, t1, t2 and t4; t1's repeated connects change nothing. The
    // outer walk then resumes and logs t4.
    EXPECT_THAT(log, ElementsAre(t[1].get(), t[2].get(), t[0].get(), t[1].get(), t[2].get(), t[4].get(), t[4].get()));
    t[1]->on_ping = nullptr;
    disconnect_all();
}

// Objects of this class all live at one address, so that a new one takes the place of the last.
class CRecycled : public CTarget {
public:
    using CTarget::CTarget;
    // Every allocation returns the same static slot, and delete frees nothing, so only one
    // CRecycled can live at a time. A size too large for the slot throws bad_alloc.
    static void* operator new(size_t size) {
        if (size > sizeof(slot)) throw std::bad_alloc();
        return slot;
    }
    static void operator delete(void*) {}

private:
    // A 512-byte buffer aligned for any fundamental type, shared by every instance.
    alignas(std::max_align_t) static inline unsigned char slot[512];
};

// Address reuse is forced with CRecycled. A registry row left behind by a destroyed object would
// wrongly apply to the next object at the same address.
TEST(EventRegistryTest, DestroyedObjectsLeaveNoRowsForTheirSuccessors) {
    std::vector<CTarget*> log;
    auto s = make_object<CTarget>();

    // Destroyed while connected as target: a new object at its address is not a target.
    ComPtr<CRecycled> t = make_object<CRecycled>(&log);
    IInterface* address = face(t);
    ConnectEventTarget(face(s), face(t), "");
    // This drops the only reference, destroying the connected target. The ASSERT below checks that
    // the new object really took its address.
    t = nullptr;
    t = make_object<CRecycled>(&log);
    ASSERT_EQ(face(t), address);
    ping_all(face(s));
    EXPECT_TRUE(log.empty());

    // Destroyed while connected as source: the new object has no targets.
    auto target = make_object<CTarget>(&log);
    ConnectEventTarget(face(t), face(target), "");
    t = nullptr;
    t = make_object<CRecycled>(&log);
    ping_all(face(t));
    EXPECT_TRUE(log.empty());
    // True proves that no row from the destroyed source was left for the new object. Destroying t
    // on the next line again relies on destruction to remove the row.
    EXPECT_TRUE(ConnectEventTarget(face(t), face(target), ""));
    t = nullptr;
}

TEST(EventRegistryTest, TargetDestroyedDuringAWalkIsDroppedFromIt) {
    std::vector<CTarget*> log;
    auto s = make_object<CTarget>();
    auto t = make_targets(4, &log);
    for (auto& x : t) ConnectEventTarget(face(s), face(x), "");
    CTarget* first = t[0].get();
    CTarget* last = t[3].get();
    // Told first, it drops the only references to the next target and to itself.
    t[0]->on_ping = [&] {
        t[1] = nullptr;
        t[0] = nullptr;
    };
    ping_all(face(s));
    // The raw pointers were saved before the callback ran, since t[0] is null by now. t[1] must be
    // absent from the log.
    EXPECT_THAT(log, ElementsAre(first, t[2].get(), last));
    // Only entries that are still alive are disconnected.
    for (auto& x : t)
        if (x) DisconnectEventTarget(face(s), face(x));
}

// A hub that records each call as text and accepts everything. getEventTargets returns null, so a
// walk through it has nothing to visit.
class CHub : public CInterfacedObject, public virtual IEventHub {
public:
    std::vector<std::string> calls;
    bool connect(IInterface* source, IInterface* target, const std::string& description) override {
        calls.push_back("connect " + std::string(source ? "s" : "nil") + " " + (target ? "t" : "nil") + " " + description);
        return true;
    }
    bool disconnect(IInterface* source, IInterface* target) override {
        calls.push_back("disconnect");
        return true;
    }
    ComPtr<IEventTargetIterator> getEventTargets(const GUID& eventID, IInterface* source) override {
        calls.push_back("targets " + guid_to_string(eventID));
        return nullptr;
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEventHub>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

TEST(EventRegistryTest, AnInstalledServiceTakesEveryCall) {
    std::vector<CTarget*> log;
    auto s = make_object<CTarget>(), t = make_object<CTarget>(&log);
    auto hub = make_object<CHub>();
    // While a service is installed, the free functions go to it and not to the local table.
    InstallEventService(hub.get());
    EXPECT_EQ(InstalledEventService().get(), static_cast<IEventHub*>(hub.get()));
    EXPECT_TRUE(ConnectEventTarget(face(s), face(t), "program_cnc -> editor_cnc"));
    // The hub accepts a null source, while the local table refuses one, as the first test shows.
    EXPECT_TRUE(ConnectEventTarget(nullptr, face(t), ""));
    EXPECT_TRUE(DisconnectEventTarget(face(s), face(t)));
    EXPECT_EQ(GetEventTargets(IPing::iid, face(s)), nullptr);
    // Removing the hub returns the free functions to the local table.
    InstallEventService(nullptr);
    EXPECT_THAT(hub->calls, ElementsAre("connect s t program_cnc -> editor_cnc", "connect nil t ", "disconnect",
                                        "targets " + guid_to_string(IPing::iid)));

    // Nothing reached the local table.
    ping_all(face(s));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ConnectEventTarget(face(s), face(t), ""));
    DisconnectEventTarget(face(s), face(t));
}

}  // namespace
