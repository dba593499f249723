/*
 * add pushes each block on the front of its bucket's chain, its Link pointing to the former head;
 * _blocks and _chain grow together.
 */
#include "base/block_table.h"

CHashTable::CHashTable(uint32_t expected_blocks) : _table(kBuckets, kNone) {
    _blocks.reserve(expected_blocks);
    _chain.reserve(expected_blocks);
}

void CHashTable::add(uint32_t digest, const uint8_t* data, uint32_t offset) {
    uint32_t& head = _table[bucket(digest)];
    _blocks.emplace_back().init(digest, data, offset);
    _chain.push_back({digest, head});
    head = uint32_t(_blocks.size() - 1);
}
