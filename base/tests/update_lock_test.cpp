/*
 * Tests an update lock that batches change notifications. Changed flags are collected and masked
 * by the begin masks, then delivered to the connected event targets when the outermost end closes,
 * or at once when no update is open. CListener writes each onChanged into a shared log. CThing
 * owns a lock made by NewUpdateLock, answers IUpdateLock queries from that lock, and can take its
 * own notifications first. The fixture connects one listener to the owner in SetUp and disconnects
 * it in TearDown. The tests drive the lock through its interface and through the BeginUpdate,
 * MarkChanged and EndUpdate free functions and UpdateScope.
 */
#include "base/update_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/event_registry.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One logged notification: the listener's name, the sender it was given and the flags. The
// defaulted == lets the gmock matchers compare whole records.
struct Call {
    std::string who;
    IInterface* sender;
    uint32_t flags;
    bool operator==(const Call&) const = default;
};

class CListener : public CInterfacedObject, public virtual IUpdateLockEvents {
public:
    // The log is borrowed, not owned, so it must outlive the listener; all the tests here pass a
    // log that lives at least as long.
    CListener(std::string name, std::vector<Call>* log) : _name(std::move(name)), _log(log) {}
    // Records the call before running the optional hook, so a hook that throws or reports again
    // still leaves its own entry in the log.
    void onChanged(IInterface* sender, uint32_t flags) override {
        _log->push_back({_name, sender, flags});
        if (on_changed) on_changed();
    }
    std::function<void()> on_changed;

protected:
    // Answering IUpdateLockEvents is what lets this object be found as a target of the lock's
    // notifications; any other interface falls to the base.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IUpdateLockEvents>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    std::string _name;
    std::vector<Call>* _log;
};

// Owns a lock, and is told of its own changes first when handles_own is set.
class CThing : public CListener {
public:
    // The owner is passed as the lock's controller, so the connected targets see the owner, not
    // the lock, as sender.
    CThing(std::vector<Call>* log, bool handles_own) : CListener("owner", log), _handles_own(handles_own) {
        _lock = NewUpdateLock(static_cast<IInterface*>(this));
    }
    // The lock's own object, distinct from the owner. The tests use it as the sender the owner
    // itself sees and as a third way to reach the lock.
    IInterface* lock_inner() const { return _lock.get(); }

protected:
    // IUpdateLock is answered by the inner lock, which makes the owner usable as a lock.
    // IUpdateLockEvents is refused unless handles_own is set, so by default the owner is not told
    // of its own changes.
    bool get_interface(const GUID& iid, void** obj) override {
        if (iid == IUpdateLock::iid) return answer_from(_lock.get(), iid, obj);
        if (iid == IUpdateLockEvents::iid && !_handles_own) return false;
        return CListener::get_interface(iid, obj);
    }

private:
    ComPtr<IInterface> _lock;
    bool _handles_own;
};

struct Fixture : ::testing::Test {
    std::vector<Call> log;
    ComPtr<CThing> thing = make_object<CThing>(&log, false);
    ComPtr<CListener> listener = make_object<CListener>("listener", &log);
    // The identity that targets are connected to and that notifications name as sender.
    IInterface* owner() { return static_cast<IInterface*>(thing.get()); }
    std::vector<uint32_t> flags() {
        std::vector<uint32_t> f;
        for (const auto& c : log) f.push_back(c.flags);
        return f;
    }
    void SetUp() override { ConnectEventTarget(owner(), static_cast<IInterface*>(listener.get()), ""); }
    void TearDown() override { DisconnectEventTarget(owner(), static_cast<IInterface*>(listener.get())); }
};

using UpdateLockTest = Fixture;

TEST_F(UpdateLockTest, FlagsAndMasksOfOneNotification) {
    // Steps: 'b' begin with the value as mask, 'c' changed with the value as flags, 'e' end.
    struct Step {
        char op;
        uint32_t value;
    };
    // told lists the flags delivered, in order. Example: b 1, b 3, c 7, e, e gives the mask 1 & 3
    // = 1 and the flags 7. The inner end tells nothing, and the outer end tells 7 & 1 = 1. b 1, c
    // 6, e tells 6 & 1 = 0: a change is delivered even when masking leaves no flag.
    struct Case {
        std::vector<Step> steps;
        std::vector<uint32_t> told;
    } cases[] = {
        {{{'c', 0}}, {0}},
        {{{'b', 0xFF}, {'c', 1}, {'c', 2}, {'e', 0}}, {3}},
        {{{'b', 1}, {'b', 3}, {'c', 7}, {'e', 0}}, {}},
        {{{'b', 1}, {'b', 3}, {'c', 7}, {'e', 0}, {'e', 0}}, {1}},
        {{{'b', ALL_UPDATE_FLAGS}, {'e', 0}}, {}},
        {{{'b', 1}, {'c', 6}, {'e', 0}}, {0}},
        // After a notification the mask is all ones and the flags 0 again.
        {{{'b', 1}, {'c', 3}, {'e', 0}, {'b', ALL_UPDATE_FLAGS}, {'c', 2}, {'e', 0}}, {1, 2}},
        // An extra end is ignored: the next change is told at once.
        {{{'e', 0}, {'b', ALL_UPDATE_FLAGS}, {'e', 0}, {'e', 0}, {'c', 4}}, {4}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        log.clear();
        // A fresh owner for each case, so the nesting, mask and flags left by one case do not
        // carry into the next.
        auto fresh = make_object<CThing>(&log, false);
        ConnectEventTarget(static_cast<IInterface*>(fresh.get()), static_cast<IInterface*>(listener.get()), "");
        auto lock = query<IUpdateLock>(fresh);
        ASSERT_TRUE(lock);
        for (const auto& s : cases[i].steps) {
            if (s.op == 'b') lock->beginUpdate(s.value);
            if (s.op == 'c') lock->changed(s.value);
            if (s.op == 'e') lock->endUpdate();
        }
        EXPECT_EQ(flags(), cases[i].told) << "case " << i;
    }
}

// Two ends with no begin raise the unbalanced count by 2 and leave the nesting at 0, so the
// following begin/end pair is balanced and its end delivers.
TEST_F(UpdateLockTest, UnbalancedEndIsIgnoredAndCounted) {
    auto before = unbalanced_close_count();
    EndUpdate(owner());
    EndUpdate(owner());
    EXPECT_EQ(unbalanced_close_count(), before + 2);
    // Still at nesting 0: one begin is closed by one end.
    BeginUpdate(owner(), ALL_UPDATE_FLAGS);
    MarkChanged(owner(), 0);
    EXPECT_TRUE(log.empty());
    EndUpdate(owner());
    EXPECT_EQ(log.size(), 1u);
}

// With handles_own the owner is told before the connected listener. The owner sees the inner lock
// as sender; the listener sees the owner.
TEST_F(UpdateLockTest, OwnerIsToldFirstWithTheLockAsSender) {
    auto own = make_object<CThing>(&log, true);
    IInterface* o = static_cast<IInterface*>(own.get());
    ConnectEventTarget(o, static_cast<IInterface*>(listener.get()), "");
    MarkChanged(o, 5);
    EXPECT_THAT(log, ElementsAre(Call{"owner", own->lock_inner(), 5}, Call{"listener", o, 5}));
    DisconnectEventTarget(o, static_cast<IInterface*>(listener.get()));
}

// The owner, the IUpdateLock got from it and the inner lock all reach the same lock, whose
// notifications name the owner as sender.
TEST_F(UpdateLockTest, FreeFunctionsReachTheOwnersLockFromEveryFace) {
    auto lock_face = query<IUpdateLock>(thing);
    IInterface* faces[] = {owner(), lock_face.get(), thing->lock_inner()};
    for (IInterface* f : faces) {
        log.clear();
        BeginUpdate(f, ALL_UPDATE_FLAGS);
        MarkChanged(f, 1);
        EXPECT_TRUE(log.empty());
        EndUpdate(f);
        EXPECT_THAT(log, ElementsAre(Call{"listener", owner(), 1}));
    }
    // Without a lock, or nil: nothing happens.
    for (IInterface* f : {static_cast<IInterface*>(listener.get()), static_cast<IInterface*>(nullptr)}) {
        // An object without a lock, and nullptr, make every free function and UpdateScope a no-op.
        EXPECT_NO_THROW({
            BeginUpdate(f, 0);
            MarkChanged(f, 0);
            EndUpdate(f);
            UpdateScope scope(f);
        });
    }
    // Targets connected to the lock's face are not the owner's targets.
    log.clear();
    // The IUpdateLock face is a different event source from the owner. After the listener leaves
    // the owner, the owner's change reaches nothing.
    ConnectEventTarget(lock_face.get(), static_cast<IInterface*>(listener.get()), "");
    DisconnectEventTarget(owner(), static_cast<IInterface*>(listener.get()));
    MarkChanged(owner(), 0);
    EXPECT_TRUE(log.empty());
    DisconnectEventTarget(lock_face.get(), static_cast<IInterface*>(listener.get()));
}

TEST_F(UpdateLockTest, HandlersMayReportChangesAgain) {
    int depth = 0;
    // Each report is made with no update open, so it is delivered at once inside the running
    // notification. depth stops it at 3, giving the flags 0, 1, 2.
    listener->on_changed = [&] {
        if (++depth < 3) MarkChanged(owner(), depth);  // no update open: told at once
    };
    MarkChanged(owner(), 0);
    EXPECT_EQ(flags(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(UpdateLockTest, AFailingHandlerLeavesTheLockAtRest) {
    auto second = make_object<CListener>("second", &log);
    ConnectEventTarget(owner(), static_cast<IInterface*>(second.get()), "");
    // Makes the target whose inner object has the lower address fail, the one this test expects to
    // be told first.
    CListener* failing = std::less<IInterface*>{}(InnerObject(listener).get(), InnerObject(second).get()) ? listener.get() : second.get();
    failing->on_changed = [] { throw Exception("handler failed"); };

    BeginUpdate(owner(), 1);
    MarkChanged(owner(), 3);
    // The failing handler logs and then throws, so the log holds one entry and the other target is
    // never reached.
    EXPECT_THROW(EndUpdate(owner()), Exception);
    EXPECT_EQ(log.size(), 1u);  // the other target is not told

    failing->on_changed = nullptr;
    log.clear();
    // After the throw the lock is at nesting 0 with no pending flags, so an empty begin/end tells
    // nothing and a new change reaches both targets.
    BeginUpdate(owner(), ALL_UPDATE_FLAGS);
    EndUpdate(owner());
    EXPECT_TRUE(log.empty());  // the failed change is not told again
    MarkChanged(owner(), 2);
    EXPECT_EQ(flags(), (std::vector<uint32_t>{2, 2}));
    DisconnectEventTarget(owner(), static_cast<IInterface*>(second.get()));
}

TEST_F(UpdateLockTest, ScopeClosesTheUpdateOnEveryWayOut) {
    {
        UpdateScope scope(owner());
        MarkChanged(owner(), 1);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(flags(), (std::vector<uint32_t>{1}));

    // A setter throws inside the scope: the update is closed and the change told.
    log.clear();
    // The scope's end runs while the setter's exception unwinds; the change is still delivered and
    // the setter's exception still escapes.
    EXPECT_THROW(
        {
            UpdateScope scope(owner());
            MarkChanged(owner(), 2);
            throw EListError("setter failed");
        },
        EListError);
    EXPECT_EQ(flags(), (std::vector<uint32_t>{2}));

    // A handler failing at the close: its error propagates, unless another one is on its way.
    listener->on_changed = [] { throw EConvertError("handler failed"); };
    // With no other exception in flight, the handler's error raised at the scope's close reaches
    // the caller.
    EXPECT_THROW(
        {
            UpdateScope scope(owner());
            MarkChanged(owner(), 0);
        },
        EConvertError);
    // Here the setter's EListError is already unwinding, so it escapes instead of the handler's
    // EConvertError.
    EXPECT_THROW(
        {
            UpdateScope scope(owner());
            MarkChanged(owner(), 0);
            throw EListError("setter failed");
        },
        EListError);
    listener->on_changed = nullptr;
    // No unbalanced closes follow, showing that each scope ended its update exactly once, even
    // when throwing.
    auto before = unbalanced_close_count();
    log.clear();
    MarkChanged(owner(), 8);  // nesting back at 0: told at once
    EXPECT_EQ(flags(), (std::vector<uint32_t>{8}));
    EXPECT_EQ(unbalanced_close_count(), before);
}

TEST_F(UpdateLockTest, OwnerReleasedByAHandlerSurvivesTheNotification) {
    IInterface* o = owner();
    // The handler drops the test's reference to the owner in the middle of a notification. The
    // second target is still told, giving two entries.
    listener->on_changed = [&] { thing = nullptr; };
    auto second = make_object<CListener>("second", &log);
    ConnectEventTarget(o, static_cast<IInterface*>(second.get()), "");
    MarkChanged(o, 1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(thing, nullptr);
    // The owner is gone and with it its rows.
    log.clear();
    EXPECT_FALSE(DisconnectEventTarget(static_cast<IInterface*>(listener.get()), static_cast<IInterface*>(second.get())));
}

// With no controller the lock is its own sender, so targets connected to it see the inner object.
TEST(UpdateLockAlone, ALockWithoutControllerStandsForItself) {
    std::vector<Call> log;
    ComPtr<IInterface> inner = NewUpdateLock(nullptr);
    auto listener = make_object<CListener>("listener", &log);
    ConnectEventTarget(inner.get(), static_cast<IInterface*>(listener.get()), "");
    auto lock = query<IUpdateLock>(inner);
    ASSERT_TRUE(lock);
    lock->changed(1);
    EXPECT_THAT(log, ElementsAre(Call{"listener", inner.get(), 1}));
    DisconnectEventTarget(inner.get(), static_cast<IInterface*>(listener.get()));
}

// Frees a lock still connected as a target. GetEventTargets must then yield nothing for the source
// rather than the freed lock.
TEST(UpdateLockAlone, ALockDestroyedWhileConnectedLeavesNoRow) {
    std::vector<Call> log;
    auto source = make_object<CListener>("source", &log);
    IInterface* s = static_cast<IInterface*>(source.get());
    ComPtr<IInterface> inner = NewUpdateLock(nullptr);
    ConnectEventTarget(s, inner.get(), "");
    inner = nullptr;
    // A row left behind would hand out the freed lock here.
    auto targets = GetEventTargets(IUpdateLock::iid, s);
    ComPtr<IUpdateLock> target;
    EXPECT_FALSE(next_target(targets, target));
}

}  // namespace
