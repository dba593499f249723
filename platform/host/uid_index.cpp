/*
 * Implements the uid-to-entity table as open addressing with linear probing over an array whose
 * size is a power of two. Erased slots are kept as markers so later probes can step past them.
 * insert grows the table before it is more than half used and counts erased slots as used. grow
 * rebuilds the table from the live slots only.
 */
#include "platform/host/uid_index.h"

#include <cstring>

namespace host {

std::size_t UidIndex::hash_of(const GUID& uid) {
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &uid, sizeof a);
    std::memcpy(&b, reinterpret_cast<const char*>(&uid) + sizeof a, sizeof b);
    const uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    // The probe keeps only the low bits through its mask, so the final shift folds the high bits
    // into them.
    return static_cast<std::size_t>(h ^ (h >> 31));
}

const UidIndex::Slot* UidIndex::probe(const GUID& uid) const {
    if (_slots.empty()) return nullptr;
    // Table sizes are 64 doubled any number of times, so the mask wraps the index.
    const std::size_t mask = _slots.size() - 1;
    const Slot* first_erased = nullptr;
    // The loop always ends: insert keeps at least half the slots empty.
    for (std::size_t i = hash_of(uid) & mask;; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        // When the uid is absent, the first erased slot passed on the way is reused; otherwise the
        // empty slot is.
        if (slot.state == SlotState::empty) return first_erased ? first_erased : &slot;
        if (slot.state == SlotState::erased) {
            if (!first_erased) first_erased = &slot;
        } else if (slot.uid == uid) {
            return &slot;
        }
    }
}

CEntity* UidIndex::find(const GUID& uid) const {
    const Slot* slot = probe(uid);
    // For an absent uid, probe returns an empty or erased slot, so both the state and the uid are
    // checked.
    return slot && slot->state == SlotState::live && slot->uid == uid ? slot->entity : nullptr;
}

bool UidIndex::insert(const GUID& uid, CEntity* entity) {
    // At most half the slots in use, so that a probe always meets an empty one soon.
    if ((_used + 1) * 2 > _slots.size()) grow();
    Slot* slot = const_cast<Slot*>(probe(uid));
    if (slot->state == SlotState::live && slot->uid == uid) return false;
    // Reusing an erased slot does not raise _used, because that slot was already counted.
    if (slot->state == SlotState::empty) ++_used;
    *slot = {uid, entity, SlotState::live};
    ++_live;
    return true;
}

void UidIndex::erase(const GUID& uid) {
    Slot* slot = const_cast<Slot*>(probe(uid));
    // An absent uid, or an empty table, leaves everything as it was.
    if (!slot || slot->state != SlotState::live || !(slot->uid == uid)) return;
    // The slot is marked erased, not empty, so probes for uids stored past it do not stop here.
    slot->state = SlotState::erased;
    slot->entity = nullptr;
    --_live;
}

void UidIndex::clear() {
    // Frees the array; the next insert grows it back to 64 slots.
    _slots.clear();
    _live = _used = 0;
}

void UidIndex::grow() {
    // Erased slots are dropped on the way; the table doubles only for what is live.
    std::size_t size = 64;
    while (size < (_live + 1) * 4) size *= 2;
    std::vector<Slot> old(size);
    old.swap(_slots);
    // Counts start again as the live slots are inserted. These inserts never grow the table,
    // because it has room for twice their number.
    _live = _used = 0;
    for (const Slot& slot : old)
        if (slot.state == SlotState::live) insert(slot.uid, slot.entity);
}

}  // namespace host
