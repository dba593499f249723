#pragma once
// A growable memory stream over the bytes of one undo item (also usable to collect any
// document in memory: write into it, close it, take the item's bytes).
//
// The array's room grows by a quarter (or a small step) at a time and is cut to the bytes
// written when the stream closes; the stream's size is the logical size, not the array's length.
#include <cstdint>

#include "base/memory_undo_item.h"
#include "base/stream.h"

class TMemoryUndoStream : public TStream {
public:
    explicit TMemoryUndoStream(TMemoryUndoItem& item);
    ~TMemoryUndoStream() override { close(); }
    TMemoryUndoStream(const TMemoryUndoStream&) = delete;
    TMemoryUndoStream& operator=(const TMemoryUndoStream&) = delete;

    int64_t read(void* buffer, int64_t count) override;
    int64_t write(const void* buffer, int64_t count) override;
    int64_t seek(int64_t offset, TSeekOrigin origin) override;
    void set_size(int64_t size) override;

    // Cuts the item's array to the size; the stream is not used afterwards.
    void close();

private:
    void reserve_array(int64_t n);

    TMemoryUndoItem& _item;
    int64_t _size;
    int64_t _position = 0;
    bool _spare = false;  // the array got more room than was written
};
