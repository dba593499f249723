#pragma once
// The live entities of a project by uid, in one array probed in line: among tens of thousands
// of entities a lookup touches a slot or two, not a bucket list and a node elsewhere.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/guid.h"

namespace host {

class CEntity;

class UidIndex {
public:
    CEntity* find(const GUID& uid) const;
    bool contains(const GUID& uid) const { return find(uid) != nullptr; }
    // False, and nothing changed, when the uid is there already.
    bool insert(const GUID& uid, CEntity* entity);
    void erase(const GUID& uid);
    void clear();
    std::size_t size() const { return _live; }

private:
    enum class SlotState : uint8_t { empty, live, erased };
    struct Slot {
        GUID uid;
        CEntity* entity = nullptr;
        SlotState state = SlotState::empty;
    };

    static std::size_t hash_of(const GUID& uid);
    // The slot holding the uid, or the one an insert would take; nil in an empty table.
    const Slot* probe(const GUID& uid) const;
    void grow();

    std::vector<Slot> _slots;
    std::size_t _live = 0;
    std::size_t _used = 0;  // live and erased slots: what lengthens a probe
};

}  // namespace host
