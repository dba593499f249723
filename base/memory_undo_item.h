#pragma once
// One snapshot of an undo buffer: the whole document or a delta against its neighbour.
#include <cassert>
#include <cstring>
#include <memory>
#include <span>

#include "base/bytes.h"

struct TMemoryUndoItem {
    // Shared, not copied, when the item is copied (as lists hand out their elements), so that
    // passing a snapshot around never copies the document; an empty item has no array.
    std::shared_ptr<TBytes> content;

    TMemoryUndoItem() = default;
    explicit TMemoryUndoItem(TBytes bytes) : content(std::make_shared<TBytes>(std::move(bytes))) {}

    std::span<const uint8_t> bytes() const {
        return content ? std::span<const uint8_t>(*content) : std::span<const uint8_t>();
    }
    // The array, made on first use, for writing.
    TBytes& array() {
        if (!content) content = std::make_shared<TBytes>();
        return *content;
    }

    void clear() { content.reset(); }
    // Callers keep pos + count within the array.
    void read(void* buffer, size_t pos, size_t count) const {
        assert(pos + count <= bytes().size());
        if (count) std::memcpy(buffer, content->data() + pos, count);
    }
    void write(const void* buffer, size_t pos, size_t count) {
        assert(pos + count <= bytes().size());
        if (count) std::memcpy(content->data() + pos, buffer, count);
    }
};
