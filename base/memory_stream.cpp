#include "base/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

TMemoryUndoStream::TMemoryUndoStream(TMemoryUndoItem& item)
    : _item(item), _size(static_cast<int64_t>(item.bytes().size())) {}

int64_t TMemoryUndoStream::read(void* buffer, int64_t count) {
    if (_position < 0 || count < 0 || _position >= _size) return 0;
    int64_t n = std::min(count, _size - _position);
    const int64_t stored = std::clamp<int64_t>(int64_t(_item.bytes().size()) - _position, 0, n);
    if (stored) _item.read(buffer, size_t(_position), size_t(stored));
    std::memset(static_cast<char*>(buffer) + stored, 0, size_t(n - stored));
    _position += n;
    return n;
}

int64_t TMemoryUndoStream::write(const void* buffer, int64_t count) {
    if (_position < 0 || count < 0) return 0;
    if (count > std::numeric_limits<int64_t>::max() - _position) throw std::bad_alloc();
    int64_t end = _position + count;
    if (end <= 0) return 0;
    if (end > int64_t(_item.bytes().size())) {
        TBytes& array = _item.array();
        reserve_array(end);
        if (size_t(_position) > array.size()) array.resize(size_t(_position));  // the gap reads as zeros
        const size_t over = array.size() - size_t(_position);
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        if (over) std::memcpy(array.data() + _position, bytes, over);
        array.insert(array.end(), bytes + over, bytes + count);
    } else {
        _item.write(buffer, size_t(_position), size_t(count));
    }
    if (end > _size) _size = end;
    _position = end;
    return count;
}

int64_t TMemoryUndoStream::seek(int64_t offset, TSeekOrigin origin) {
    int64_t from = 0;
    switch (origin) {
    case soBeginning: break;
    case soCurrent: from = _position; break;
    case soEnd: from = _size; break;
    default: return _position;
    }
    int64_t to;
    if (!__builtin_add_overflow(from, offset, &to)) _position = to;
    return _position;
}

void TMemoryUndoStream::set_size(int64_t size) {
    if (size <= 0)
        _item.clear();
    else if (TBytes& array = _item.array(); size_t(size) > array.capacity())
        array.reserve(size_t(size));  // the caller says how much comes: no spare room
    _size = std::max<int64_t>(size, 0);
    if (_size < _position) _position = _size;
}

void TMemoryUndoStream::close() {
    if (!_item.content) return;
    TBytes& array = *_item.content;
    const bool cut = array.size() > size_t(_size);
    if (array.size() != size_t(_size)) array.resize(size_t(_size));
    if (cut || _spare) array.shrink_to_fit();
    _spare = false;
}

// The array holds the bytes written and never shrinks except to empty; beyond it the stream
// reads zeros up to its size, so that sizing the stream ahead does not fill memory about to be
// written. Room grows by a margin, which keeps a run of small writes from reallocating each
// time; close gives back the spare room.
void TMemoryUndoStream::reserve_array(int64_t n) {
    TBytes& array = _item.array();
    if (size_t(n) <= array.capacity()) return;
    const size_t room = std::max(size_t(n), array.size() + grow_margin(array.size()));
    array.reserve(room);
    _spare = _spare || room > size_t(n);
}
