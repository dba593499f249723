#pragma once
// The index of a delta's base: its aligned 64-byte blocks in 65536 buckets by the rolling
// checksum of a window, each candidate confirmed byte for byte.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/interfaced_object.h"
#include "base/rolling_checksum.h"

// A view of 64 bytes; blocks are only ever compared for equality.
struct TBuffer {
    const uint8_t* data;

    friend bool operator==(const TBuffer& a, const TBuffer& b) {
        return std::memcmp(a.data, b.data, kDeltaBlockSize) == 0;
    }
};

// One block of the base, referenced in place.
struct TBlock {
    uint32_t _digest = 0;
    const uint8_t* _data = nullptr;
    uint32_t _offset = 0;

    void init(uint32_t digest, const uint8_t* data, uint32_t offset) {
        _digest = digest;
        _data = data;
        _offset = offset;
    }
};

struct IHashTable : virtual IInterface {
    // The offset of the first block in its bucket with this digest whose 64 bytes equal those
    // at data.
    virtual bool find(uint32_t digest, const uint8_t* data, uint32_t& offset) = 0;
    // Puts the block at the front of its bucket: adding the blocks from the last to the first
    // lists every bucket in the order of the base, so the lowest offset wins among equal blocks.
    virtual void add(uint32_t digest, const uint8_t* data, uint32_t offset) = 0;
};

// The buckets are chains through one array of blocks rather than a list object each: a
// large base fills most of the 65536 buckets, and one object per bucket would cost more to
// make and to walk than the whole scan.
class CHashTable final : public CInterfacedObject, public virtual IHashTable {
public:
    static constexpr uint32_t kBuckets = 65536;

    // expected_blocks only reserves room.
    explicit CHashTable(uint32_t expected_blocks = 0);

    bool find(uint32_t digest, const uint8_t* data, uint32_t& offset) override {
        for (uint32_t i = _table[bucket(digest)]; i != kNone; i = _chain[i].next) {
            if (_chain[i].digest != digest) continue;
            const TBlock& block = _blocks[i];
            if (TBuffer{block._data} == TBuffer{data}) {
                offset = block._offset;
                return true;
            }
        }
        return false;
    }
    void add(uint32_t digest, const uint8_t* data, uint32_t offset) override;

private:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    static uint32_t bucket(uint32_t digest) { return ((digest & 0xFFFF) + (digest >> 16)) & 0xFFFF; }

    // The walk of a bucket touches only the digests and links, kept apart from the blocks.
    struct Link {
        uint32_t digest;
        uint32_t next;  // next block in the same bucket
    };

    std::vector<uint32_t> _table;  // first block of each bucket, kNone while empty
    std::vector<TBlock> _blocks;
    std::vector<Link> _chain;      // parallel to _blocks
};
