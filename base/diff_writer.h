#pragma once
// Writes the records of a binary delta: copies of base ranges and literal bytes. Consecutive
// copies of contiguous base ranges merge into one record; consecutive literal bytes are
// collected into one record.
//
// Delta format, no header or trailer, numbers unsigned 32-bit little-endian:
//   copy:    0x01, size, offset       append size bytes of the base from offset
//   literal: 0x02, count, count bytes append the bytes
#include <cstdint>

#include "base/byte_stream.h"
#include "base/interfaced_object.h"

enum TDiffState : uint8_t { diff_unasigned = 0, diff_reference = 1, diff_literal = 2 };

struct IDiffWriter : virtual IInterface {
    static constexpr GUID iid = make_guid("{76948083-F211-46A1-AAA9-97FAEA0C603D}");
    using Parent = IInterface;
    virtual void copy(uint32_t offset, uint32_t size) = 0;
    virtual void literal(uint8_t data) = 0;
    virtual void literal(const uint8_t* data, uint32_t count) = 0;
};

class CDiffWriter final : public CInterfacedObject, public virtual IDiffWriter {
public:
    explicit CDiffWriter(TBytes& output);

    void copy(uint32_t offset, uint32_t size) override;
    void literal(uint8_t data) override;
    void literal(const uint8_t* data, uint32_t count) override;

    // Writes the waiting record and cuts the output to the written length; the delta is
    // complete only after this. Explicit rather than on release, since it may run out of memory.
    void close();

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IDiffWriter>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    void set_state(TDiffState state);
    void write_pending_copy();
    void write_literals();
    void write_u32(uint32_t value);

    TBytes _tmp_data;  // literal bytes collected so far
    TByteStream _buf;
    TByteStream _tmp;
    TDiffState _state = diff_unasigned;
    bool _pending = false;
    uint32_t _offset = 0;
    uint32_t _size = 0;
};
