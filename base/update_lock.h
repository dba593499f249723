#pragma once
// A nestable update lock: changes reported while an update is open are told once, when the
// outermost update ends. The lock is aggregated into the object that owns it; the owner answers
// IUpdateLock with the lock's face, and listeners connect to the owner in the event registry:
//
//   class CThing : public CInterfacedObject {
//   public:
//       CThing() : _lock(NewUpdateLock(this)) {}
//   protected:
//       bool get_interface(const GUID& iid, void** obj) override {
//           return (iid == IUpdateLock::iid && answer_from(_lock.get(), iid, obj)) ||
//                  CInterfacedObject::get_interface(iid, obj);
//       }
//   private:
//       ComPtr<IInterface> _lock;  // owns the lock
//   };
//
// Callers bracket their changes with an UpdateScope so that the update is closed on every way
// out, exceptions included.
#include <atomic>
#include <cstdint>

#include "base/interfaced_object.h"

struct IUpdateLock : virtual IInterface {
    static constexpr GUID iid = make_guid("{8FD1913A-5A8D-4278-B6CA-F3C12A57804F}");
    using Parent = IInterface;
    // Opens an update; the mask restricts the flags the next notification carries.
    virtual void beginUpdate(uint32_t mask) = 0;
    // Closes an update; the outermost close sends the pending notification. A close with no
    // update open is ignored.
    virtual void endUpdate() = 0;
    // Reports a change: told at once when no update is open.
    virtual void changed(uint32_t flags) = 0;
};

struct IUpdateLockEvents : virtual IInterface {
    static constexpr GUID iid = make_guid("{684E5351-53BA-4551-9985-10EBA6184977}");
    using Parent = IInterface;
    virtual void onChanged(IInterface* sender, uint32_t flags) = 0;
};

inline constexpr uint32_t ALL_UPDATE_FLAGS = 0xFFFFFFFFu;

class CUpdateLock : public CAggregatedObject, public virtual IUpdateLock {
public:
    using CAggregatedObject::CAggregatedObject;

    void beginUpdate(uint32_t mask) override;
    void endUpdate() override;
    void changed(uint32_t flags) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    // The owner's own IUpdateLockEvents first (sender: the lock), then the targets connected
    // to the owner (sender: the owner).
    void notify();

    std::atomic<int32_t> _updateCount{0};
    bool _isDirty = false;
    uint32_t _flags = 0;
    uint32_t _mask = ALL_UPDATE_FLAGS;
};

// A lock aggregated into controller; the result is the lock's inner IInterface, which the
// controller keeps for its whole life. `face`, when given, receives the lock's IUpdateLock
// face without a count: the controller may report its own changes through it directly.
ComPtr<IInterface> NewUpdateLock(IInterface* controller, IUpdateLock** face = nullptr);

// On the lock of obj's outer object; an object without a lock, and nil, are passed over.
void BeginUpdate(IInterface* obj, uint32_t mask);
void EndUpdate(IInterface* obj);
void MarkChanged(IInterface* obj, uint32_t flags);

// Brackets an update of obj's lock (when it has one) for the life of the scope. When the scope
// is left by an exception, an exception raised by a handler of the closing notification is
// dropped so as not to replace the first one.
class UpdateScope {
public:
    explicit UpdateScope(IInterface* obj, uint32_t mask = ALL_UPDATE_FLAGS);
    // On a lock the caller holds already (an object's own lock, found without a lookup).
    explicit UpdateScope(IUpdateLock* lock, uint32_t mask = ALL_UPDATE_FLAGS);
    ~UpdateScope() noexcept(false);
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    ComPtr<IUpdateLock> _lock;  // keeps the owner alive until the update is closed
    int _exceptions;
};

// Lowers a nesting count unless it is already 0: an unbalanced close is ignored and counted
// (unbalanced_close_count) instead of driving the count negative. The new depth, or -1 when
// the close was ignored.
int32_t leave_nesting(std::atomic<int32_t>& count);
// Unbalanced closes ignored in this process so far; a debug check for tests and logs.
int64_t unbalanced_close_count();
