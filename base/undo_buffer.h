#pragma once
// A bounded history of whole-document snapshots for undo and redo. The buffer knows nothing of
// the document: its owner saves the document into a stream and restores it from one. Only the
// current snapshot needs to be whole; the others can be kept as binary deltas, each against its
// neighbour on the side of the current one, so dropping the oldest or the newest never breaks
// the chain.
#include <atomic>
#include <cstdint>

#include "base/interfaced_object.h"
#include "base/list.h"
#include "base/memory_undo_item.h"
#include "base/stream.h"

// Implemented by the document's owner.
struct IUndoDataSource : virtual IInterface {
    static constexpr GUID iid = make_guid("{BFB1AF59-DE56-4DB6-A5EF-6238412A95D5}");
    using Parent = IInterface;
    // Replaces the document with what the stream holds, from its current position.
    virtual void restore(TStream& stream) = 0;
    // Writes the whole document into the stream.
    virtual void save(TStream& stream) = 0;
};

struct IUndoBuffer : virtual IInterface {
    static constexpr GUID iid = make_guid("{B957EB35-E2C8-4642-887C-A397CC8D930E}");
    using Parent = IInterface;
    // The document differs from its last saved state.
    virtual bool modified() = 0;
    virtual bool can_undo() = 0;
    virtual bool can_redo() = 0;
    virtual bool can_save() = 0;
    // false: the current snapshot becomes the saved state; true: modified until the next false.
    virtual void set_modified(bool value) = 0;
    virtual void set_can_save(bool value) = 0;
    // Drops every snapshot; an open update stays open.
    virtual void clear() = 0;
    // One step back or forward; false when there is none or it failed (the buffer is then unchanged).
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual void begin_update() = 0;
    // At the outermost end, takes the snapshot asked for during the update, if any.
    virtual void end_update() = 0;
    // Takes a snapshot of the document now, or at the end of the open update.
    virtual void snapshot(bool value) = 0;
};

class CMemoryUndoBuffer : public CInterfacedObject, public virtual IUndoBuffer {
public:
    // source owns the buffer and outlives it; it is held without a count. A negative capacity
    // counts as 0, which turns snapshots off.
    CMemoryUndoBuffer(IUndoDataSource* source, int32_t capacity, bool delta);
    ~CMemoryUndoBuffer() override;

    bool modified() override { return _current != _persistent; }
    bool can_undo() override { return _current > 0; }
    bool can_redo() override { return _current < _items->get_count() - 1; }
    bool can_save() override { return _can_save; }
    void set_modified(bool value) override { _persistent = value ? -2 : _current; }
    void set_can_save(bool value) override { _can_save = value; }
    void clear() override;
    bool undo() override;
    bool redo() override;
    void begin_update() override { ++_update_count; }
    void end_update() override;
    void snapshot(bool value) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IUndoBuffer>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    void take_snapshot();
    // Moves the current snapshot to its neighbour at _current + step (-1 or +1).
    bool step_to(int32_t step);

    ComPtr<CList<TMemoryUndoItem>> _items;  // oldest first
    IUndoDataSource* _source;
    int32_t _capacity;
    bool _delta;
    int32_t _current = -1;
    int32_t _persistent = -1;  // -2: modified whatever happens
    std::atomic<int32_t> _update_count{0};
    bool _is_dirty = false;
    bool _can_save = false;
};

ComPtr<IUndoBuffer> CreateMemoryUndoBuffer(IUndoDataSource* source, int32_t capacity, bool delta);
