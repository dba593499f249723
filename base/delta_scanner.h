#pragma once
// A 64-byte window sliding over a byte array, with the rolling checksum of the window.
#include <cstdint>
#include <span>

#include "base/rolling_checksum.h"

struct TScanner {
    std::span<const uint8_t> _data;
    uint32_t _offset = 0;
    TSlide _slide;

    uint32_t data_left() const { return uint32_t(_data.size()) - _offset; }
    bool has_data() const { return data_left() >= kDeltaBlockSize; }
    const uint8_t* window() const { return _data.data() + _offset; }
    uint32_t digest() const { return _slide.digest(); }

    void init(std::span<const uint8_t> data) {
        _data = data;
        _offset = 0;
        if (has_data()) _slide.init(window());
    }
    // The next window that does not overlap this one; the checksum is computed afresh.
    void skip() {
        _offset += kDeltaBlockSize;
        if (has_data()) _slide.init(window());
    }
    // One byte further; the checksum rolls only while the next window lies wholly inside.
    void step() {
        if (data_left() > kDeltaBlockSize) _slide.move(window());
        ++_offset;
    }
};
