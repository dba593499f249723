#include "base/undo_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "base/binary_delta.h"
#include "base/diff_writer.h"
#include "base/memory_stream.h"

namespace {

// Neighbouring snapshots mostly differ in one place (the element just edited). Their common
// head and tail become two copies around one literal, found by comparing instead of indexing
// the whole base; a wide difference takes the block-matching delta, which stays small.
constexpr size_t near_delta_limit = 64 * 1024;

// The length of the common head of a and b (each n bytes long), or with `backwards` of their
// common tail; memcmp over chunks finds the chunk that differs, bytes are compared only there.
size_t common_run(const uint8_t* a, const uint8_t* b, size_t n, bool backwards) {
    constexpr size_t chunk = 4096;
    size_t run = 0;
    while (run < n) {
        const size_t step = std::min(chunk, n - run);
        const size_t at = backwards ? n - run - step : run;
        if (std::memcmp(a + at, b + at, step) != 0) {
            for (size_t i = 0; i < step; ++i) {
                const size_t k = backwards ? at + step - 1 - i : at + i;
                if (a[k] != b[k]) return run + i;
            }
        }
        run += step;
    }
    return run;
}

TBytes NeighbourDelta(std::span<const uint8_t> base, std::span<const uint8_t> target) {
    const size_t shorter = std::min(base.size(), target.size());
    const size_t head = common_run(target.data(), base.data(), shorter, false);
    const size_t tail = common_run(target.data() + target.size() - (shorter - head),
                                   base.data() + base.size() - (shorter - head), shorter - head, true);
    const size_t middle = target.size() - head - tail;
    if (middle > near_delta_limit || base.size() > UINT32_MAX || target.size() > UINT32_MAX)
        return ComputeDelta(base, target);
    TBytes result;
    auto writer = make_object<CDiffWriter>(result);
    if (head) writer->copy(0, uint32_t(head));
    if (middle) writer->literal(target.data() + head, uint32_t(middle));
    if (tail) writer->copy(uint32_t(base.size() - tail), uint32_t(tail));
    writer->close();
    return result;
}

}  // namespace

CMemoryUndoBuffer::CMemoryUndoBuffer(IUndoDataSource* source, int32_t capacity, bool delta)
    : _items(make_object<CList<TMemoryUndoItem>>()),
      _source(source),
      _capacity(capacity < 0 ? 0 : capacity),
      _delta(delta) {
    clear();
}

CMemoryUndoBuffer::~CMemoryUndoBuffer() { clear(); }

void CMemoryUndoBuffer::clear() {
    _items->clear();
    _current = -1;
    _persistent = -1;
    _can_save = false;
}

bool CMemoryUndoBuffer::undo() { return can_undo() && step_to(_current - 1); }

bool CMemoryUndoBuffer::redo() { return can_redo() && step_to(_current + 1); }

void CMemoryUndoBuffer::end_update() {
    int32_t count = _update_count.load();
    do {
        assert(count > 0 && "end_update without begin_update");
        if (count <= 0) return;
    } while (!_update_count.compare_exchange_weak(count, count - 1));
    if (count == 1 && _is_dirty) {
        _is_dirty = false;
        take_snapshot();
    }
}

void CMemoryUndoBuffer::snapshot(bool) {
    if (_update_count.load() != 0)
        _is_dirty = true;
    else
        take_snapshot();
}

// Everything that can fail (the save, the delta, growing the list) happens before the first
// change of the buffer, so a failure leaves it exactly as it was.
void CMemoryUndoBuffer::take_snapshot() {
    if (_capacity == 0) return;
    try {
        TMemoryUndoItem item;
        if (_current >= 0) {
            // The document rarely changes much in size: room for the last snapshot and some
            // growth spares the stream its reallocations.
            size_t last = _items->get_item(_current).bytes().size();
            item.array().reserve(last + last / 4 + 64);
        }
        {
            TMemoryUndoStream stream(item);
            _source->save(stream);
        }

        const int32_t kept = _current + 1;                  // the redo history goes
        const int32_t dropped = kept >= _capacity ? 1 : 0;  // the oldest makes room
        const int32_t old_current = _current;
        const bool convert = _delta && old_current - dropped >= 0;
        TMemoryUndoItem old_as_delta;
        if (convert)
            old_as_delta = TMemoryUndoItem(NeighbourDelta(item.bytes(), _items->get_item(old_current).bytes()));
        _items->add(std::move(item));

        // Nothing below can fail.
        if (convert) _items->set_item(old_current, std::move(old_as_delta));
        for (int32_t i = _items->get_count() - 2; i >= kept; --i) _items->Delete(i);
        if (dropped) _items->Delete(0);
        _current = kept - dropped;
        if (_persistent >= kept) _persistent = -1;  // the saved state was in the redo history
        if (dropped && _persistent >= 0) --_persistent;
    } catch (const std::bad_alloc&) {
        // Out of memory: the snapshot is skipped.
    }
}

// The two neighbours are converted first (the target made whole, the old current made a delta
// against it); they replace the stored ones only when both are ready. When the document then
// fails to restore, the buffer goes back to the old state, unless the source changed the buffer
// meanwhile (then that state stands).
bool CMemoryUndoBuffer::step_to(int32_t to) {
    const int32_t from = _current;
    // Stores both items; the second becomes the current one.
    auto place = [this](int32_t a, const TMemoryUndoItem& item_a, int32_t b, const TMemoryUndoItem& item_b) {
        _items->set_item(a, item_a);
        _items->set_item(b, item_b);
        _current = b;
    };
    try {
        const TMemoryUndoItem old_from = _items->get_item(from), old_to = _items->get_item(to);
        TMemoryUndoItem new_from = old_from, new_to = old_to;
        if (_delta) {
            new_to = TMemoryUndoItem(ApplyDelta(old_from.bytes(), old_to.bytes()));
            new_from = TMemoryUndoItem(NeighbourDelta(new_to.bytes(), old_from.bytes()));
        }
        place(from, new_from, to, new_to);
        try {
            TMemoryUndoStream stream(new_to);
            _source->restore(stream);
        } catch (...) {
            bool untouched = _current == to && _items->get_count() > std::max(from, to) &&
                             _items->get_item(from).content == new_from.content &&
                             _items->get_item(to).content == new_to.content;
            if (untouched) place(to, old_to, from, old_from);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

ComPtr<IUndoBuffer> CreateMemoryUndoBuffer(IUndoDataSource* source, int32_t capacity, bool delta) {
    return make_object<CMemoryUndoBuffer>(source, capacity, delta);
}
