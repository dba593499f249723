#pragma once
// A one-byte, non-nesting re-entrancy flag (not a thread lock): a notification handler takes it
// and returns at once when it is already taken, so a change it makes does not start it again.
//
//   if (!_refilling.lock_assert()) return;
//   ... refill ...
//   _refilling.unlock();
#include <utility>

class TBinaryLock {
public:
    // Sets the lock; true when it was free (the lock was taken here).
    bool lock() { return !std::exchange(_locked, true); }
    // Clears the lock; true when it was held.
    bool unlock() { return std::exchange(_locked, false); }
    // The same two under the names the guards use: setting a set flag and clearing a clear one
    // change nothing, so they only differ in what the result is read as.
    bool lock_assert() { return lock(); }
    bool unlock_assert() { return unlock(); }
    void toggle() { _locked = !_locked; }
    bool locked() const { return _locked; }

private:
    bool _locked = false;
};
