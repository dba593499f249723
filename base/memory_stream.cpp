#include "base/memory_stream.h"

#include <algorithm>
#include <limits>
#include <new>

TMemoryUndoStream::TMemoryUndoStream(TMemoryUndoItem& item)
    : _item(item), _size(static_cast<int64_t>(item.bytes().size())) {}

int64_t TMemoryUndoStream::read(void* buffer, int64_t count) {
    if (_position < 0 || count < 0 || _position >= _size) return 0;
    int64_t n = std::min(count, _size - _position);
    _item.read(buffer, size_t(_position), size_t(n));
    _position += n;
    return n;
}

int64_t TMemoryUndoStream::write(const void* buffer, int64_t count) {
    if (_position < 0 || count < 0) return 0;
    if (count > std::numeric_limits<int64_t>::max() - _position) throw std::bad_alloc();
    int64_t end = _position + count;
    if (end <= 0) return 0;
    if (end > _size) {
        if (end > int64_t(_item.bytes().size())) resize_array(end);
        _size = end;
    }
    _item.write(buffer, size_t(_position), size_t(count));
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
    resize_array(size);
    _size = std::max<int64_t>(size, 0);
    if (_size < _position) _position = _size;
}

void TMemoryUndoStream::close() {
    if (!_item.content || _item.content->size() == size_t(_size)) return;
    _item.content->resize(size_t(_size));
    _item.content->shrink_to_fit();
}

// The array never shrinks except to empty: growing by a margin keeps a run of small writes from
// reallocating each time, and close cuts the spare room.
void TMemoryUndoStream::resize_array(int64_t n) {
    if (n <= 0) {
        _item.clear();
        return;
    }
    TBytes& array = _item.array();
    if (size_t(n) <= array.size()) return;
    array.resize(std::max(size_t(n), array.size() + grow_margin(array.size())));
}
