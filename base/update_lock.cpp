/*
 * Implements the update lock and the free helpers that reach it through an object's outer object.
 * beginUpdate raises the nesting count and narrows the mask. changed gathers flags and either
 * notifies at once or marks the lock dirty. endUpdate notifies only when the count falls to 0 with
 * a change pending. notify resets flags, mask and dirtiness before any handler runs.
 */
#include "base/update_lock.h"

#include <exception>

#include "base/event_registry.h"

namespace {
// One counter for the whole process, raised by every lock and by any other caller of
// leave_nesting.
std::atomic<int64_t> unbalanced_closes{0};

ComPtr<IUpdateLock> lock_of(IInterface* obj) { return query<IUpdateLock>(OuterObject(obj)); }
}  // namespace

// On failure compare_exchange_weak reloads n, so a concurrent change is retried rather than lost:
// a count of 2 stores and returns 1, while a count of 0 stores nothing and returns -1.
int32_t leave_nesting(std::atomic<int32_t>& count) {
    int32_t n = count.load();
    do {
        if (n <= 0) {
            unbalanced_closes.fetch_add(1);
            return -1;
        }
    } while (!count.compare_exchange_weak(n, n - 1));
    return n - 1;
}

int64_t unbalanced_close_count() { return unbalanced_closes.load(); }

void CUpdateLock::beginUpdate(uint32_t mask) {
    _updateCount.fetch_add(1);
    // Masks of nested updates intersect: begin(0x3) then begin(0x6) leaves 0x2 until notify sets
    // it back to ALL_UPDATE_FLAGS.
    _mask &= mask;
}

void CUpdateLock::endUpdate() {
    // An ignored close (-1) and any depth above 0 both skip the notification.
    if (leave_nesting(_updateCount) == 0 && _isDirty) notify();
}

void CUpdateLock::changed(uint32_t flags) {
    _flags |= flags;
    // Flags were already merged above, so changes made during an update accumulate into one
    // notification.
    if (_updateCount.load() != 0)
        _isDirty = true;
    else
        notify();
}

void CUpdateLock::notify() {
    uint32_t value = _flags & _mask;
    // At rest before any handler runs: handlers may open updates and report changes again.
    _mask = ALL_UPDATE_FLAGS;
    _flags = 0;
    _isDirty = false;

    // A lock without a controller stands for itself.
    IInterface* owner = _controller ? _controller : inner();
    // A handler may drop the last outside reference to the owner (and so to this lock).
    ComPtr<IInterface> keep(owner);
    if (auto own = query<IUpdateLockEvents>(owner)) own->onChanged(inner(), value);
    auto targets = GetEventTargets(IUpdateLockEvents::iid, owner);
    ComPtr<IUpdateLockEvents> target;
    while (next_target(targets, target)) target->onChanged(owner, value);
}

bool CUpdateLock::get_interface(const GUID& iid, void** obj) {
    return answer<IUpdateLock>(this, iid, obj) || CAggregatedObject::get_interface(iid, obj);
}

ComPtr<IInterface> NewUpdateLock(IInterface* controller, IUpdateLock** face) {
    CUpdateLock* lock = CInterfacedObject::create_raw<CUpdateLock>(controller);
    if (face) *face = lock;
    return ComPtr<IInterface>(lock->inner());
}

void BeginUpdate(IInterface* obj, uint32_t mask) {
    if (auto lock = lock_of(obj)) lock->beginUpdate(mask);
}

void EndUpdate(IInterface* obj) {
    if (auto lock = lock_of(obj)) lock->endUpdate();
}

void MarkChanged(IInterface* obj, uint32_t flags) {
    if (auto lock = lock_of(obj)) lock->changed(flags);
}

UpdateScope::UpdateScope(IInterface* obj, uint32_t mask) : UpdateScope(lock_of(obj).get(), mask) {}

UpdateScope::UpdateScope(IUpdateLock* lock, uint32_t mask) : _lock(lock), _exceptions(std::uncaught_exceptions()) {
    if (_lock) _lock->beginUpdate(mask);
}

UpdateScope::~UpdateScope() noexcept(false) {
    if (!_lock) return;
    // A count of uncaught exceptions above the one seen at construction means a new exception is
    // unwinding through this scope; only then is a throw from endUpdate swallowed.
    if (std::uncaught_exceptions() <= _exceptions) {
        _lock->endUpdate();
        return;
    }
    try {
        _lock->endUpdate();
    } catch (...) {
    }
}
