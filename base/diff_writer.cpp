/*
 * Encodes a delta as copy and literal records into the output, holding back at most one copy
 * record and one run of literal bytes until the kind of record changes. set_state is the single
 * switch point: leaving a kind writes its held record, so records come out in call order. close
 * must be called last to write the final record and flush.
 */
#include "base/diff_writer.h"

CDiffWriter::CDiffWriter(TBytes& output) {
    _buf.init(output);
    _tmp.init(_tmp_data);
}

void CDiffWriter::copy(uint32_t offset, uint32_t size) {
    set_state(diff_reference);
    // Only a copy that starts where the held one ends is merged: copy(100, 10) then copy(110, 5)
    // gives one record of size 15 from offset 100.
    if (_pending && offset == _offset + _size) {
        _size += size;
        return;
    }
    write_pending_copy();
    _pending = true;
    _offset = offset;
    _size = size;
}

void CDiffWriter::literal(uint8_t data) {
    set_state(diff_literal);
    _tmp.write(&data, 1);
}

void CDiffWriter::literal(const uint8_t* data, uint32_t count) {
    set_state(diff_literal);
    _tmp.write(data, count);
}

void CDiffWriter::close() {
    set_state(diff_unasigned);
    _buf.flush();
}

void CDiffWriter::set_state(TDiffState state) {
    if (state == _state) return;
    // The state leaves one kind at a time, so at most one of these writes runs.
    if (_state == diff_reference) write_pending_copy();
    if (_state == diff_literal) write_literals();
    _state = state;
}

void CDiffWriter::write_pending_copy() {
    if (!_pending) return;
    uint8_t kind = diff_reference;
    _buf.write(&kind, 1);
    write_u32(_size);
    write_u32(_offset);
    _pending = false;
}

void CDiffWriter::write_literals() {
    uint32_t count = _tmp.position();
    if (count == 0) return;
    uint8_t kind = diff_literal;
    _buf.write(&kind, 1);
    write_u32(count);
    // The collect stream must be rewound so its bytes are read from the start.
    _tmp.rewind();
    _buf.write(_tmp, count);
    _tmp.clear();
}

void CDiffWriter::write_u32(uint32_t value) {
    // Low byte first: 0x01020304 is written as 04 03 02 01.
    uint8_t le[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    _buf.write(le, 4);
}
