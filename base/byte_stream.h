#pragma once
// A write and read cursor over a byte array owned by someone else; it grows the array when a
// write passes its end and cuts the spare room on flush.
#include <cstdint>

#include "base/bytes.h"

class TByteStream {
public:
    TByteStream() = default;
    explicit TByteStream(TBytes& buf) { init(buf); }

    void init(TBytes& buf) {
        _buf = &buf;
        _position = 0;
    }

    void write(const void* data, uint32_t count);
    // Copies count bytes from s's array at s's position, advancing both streams.
    void write(TByteStream& s, uint32_t count);
    // The caller stays inside the array.
    void read(void* data, uint32_t count);

    void clear() {
        _buf->clear();
        _position = 0;
    }
    void rewind() { _position = 0; }
    void flush() { _buf->resize(_position); }

    uint32_t position() const { return _position; }
    // Bytes of the array from the position on.
    const uint8_t* current() const { return _buf->data() + _position; }

private:
    // Makes room for count bytes at the position.
    uint8_t* reserve(uint32_t count);

    TBytes* _buf = nullptr;
    uint32_t _position = 0;
};
