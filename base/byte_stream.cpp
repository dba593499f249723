/*
 * Writes grow the shared array through reserve; reads copy from the position without growing it.
 */
#include "base/byte_stream.h"

#include <cstring>

uint8_t* TByteStream::reserve(uint32_t count) {
    size_t end = size_t(_position) + count;
    // Position 100 and count 20 give end 120, resized to 150 by grow_margin; flush cuts off the
    // spare room.
    if (end > _buf->size()) _buf->resize(end + grow_margin(end));
    return _buf->data() + _position;
}

void TByteStream::write(const void* data, uint32_t count) {
    if (count == 0) return;
    std::memcpy(reserve(count), data, count);
    _position += count;
}

void TByteStream::write(TByteStream& s, uint32_t count) {
    write(s.current(), count);
    s._position += count;
}

void TByteStream::read(void* data, uint32_t count) {
    if (count == 0) return;
    std::memcpy(data, current(), count);
    _position += count;
}
