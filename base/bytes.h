#pragma once
// Growable byte arrays: the content of undo snapshots and binary deltas.
#include <cstddef>
#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

// Spare room added when a byte array grows past its length: a quarter for large arrays, a
// fixed step for small ones, so that writing byte by byte does not reallocate every time.
constexpr size_t grow_margin(size_t length) {
    if (length > 64) return length / 4;
    if (length >= 9) return 16;
    return 4;
}
