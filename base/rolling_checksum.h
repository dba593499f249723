#pragma once
// The rolling checksum of a 64-byte window: a plain byte sum and a sum weighted by the
// distance from the window's end, both 16 bits wide, so that moving the window by one byte
// costs constant time.
#include <cstdint>

inline constexpr uint32_t kDeltaBlockSize = 64;

struct TSlide {
    uint32_t _r1 = 0;
    uint32_t _r2 = 0;

    // window points at 64 bytes.
    void init(const uint8_t* window) {
        // Both sums are taken mod 65536, so 16-bit arithmetic is exact (and vectorises well).
        uint16_t r1 = 0, r2 = 0;
        for (uint32_t i = 0; i < kDeltaBlockSize; ++i) {
            r1 = uint16_t(r1 + window[i]);
            r2 = uint16_t(r2 + uint16_t(kDeltaBlockSize - i) * window[i]);
        }
        _r1 = r1;
        _r2 = r2;
    }

    // window points at the byte that leaves; window[64], the byte that enters, must exist.
    void move(const uint8_t* window) {
        uint32_t out = window[0], in = window[kDeltaBlockSize];
        _r1 = (_r1 - out + in) & 0xFFFF;
        _r2 = (_r2 - kDeltaBlockSize * out + _r1) & 0xFFFF;
    }

    uint32_t digest() const { return (_r2 << 16) | _r1; }
};
