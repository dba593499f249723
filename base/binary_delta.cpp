/*
 * ComputeDelta indexes the base's aligned 64-byte blocks in a CHashTable. It then slides a
 * TScanner over the target, writing a copy record through CDiffWriter for each window found in the
 * base and a literal otherwise. ApplyDelta reads the records back and checks each offset and
 * length against the base, the delta and the 32-bit output limit before copying. A record that
 * does not fit raises EDeltaError.
 */
#include "base/binary_delta.h"

#include <limits>

#include "base/block_table.h"
#include "base/byte_stream.h"
#include "base/delta_scanner.h"
#include "base/diff_writer.h"

namespace {

void check_size(std::span<const uint8_t> data) {
    if (data.size() > std::numeric_limits<uint32_t>::max())
        throw EDeltaError("Data too large for a binary delta");
}

[[noreturn]] void malformed() { throw EDeltaError("Malformed binary delta"); }

// Appends count bytes to the rebuilt data, which is held to 32-bit sizes like its inputs.
void append(TByteStream& out, const uint8_t* data, uint32_t count) {
    // out.position() is at most the 32-bit maximum, so this subtraction cannot wrap.
    if (count > std::numeric_limits<uint32_t>::max() - out.position()) malformed();
    out.write(data, count);
}

uint32_t read_u32(std::span<const uint8_t> delta, size_t& pos) {
    if (delta.size() - pos < 4) malformed();
    const uint8_t* p = delta.data() + pos;
    pos += 4;
    // Little-endian: the bytes 01 02 00 00 read as 0x0201.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

TBytes ComputeDelta(std::span<const uint8_t> base, std::span<const uint8_t> target) {
    check_size(base);
    check_size(target);

    // The base's aligned blocks; a tail shorter than a block is not indexed.
    const auto blocks = uint32_t(base.size() / kDeltaBlockSize);
    auto table = make_object<CHashTable>(blocks);
    for (uint32_t i = blocks; i-- > 0;) {
        const uint8_t* block = base.data() + i * kDeltaBlockSize;
        TSlide slide;
        slide.init(block);
        table->add(slide.digest(), block, i * kDeltaBlockSize);
    }

    TBytes result;
    auto writer = make_object<CDiffWriter>(result);
    TScanner scanner;
    scanner.init(target);
    while (scanner.has_data()) {
        uint32_t offset;
        if (table->find(scanner.digest(), scanner.window(), offset)) {
            writer->copy(offset, kDeltaBlockSize);
            scanner.skip();
        } else {
            writer->literal(*scanner.window());
            scanner.step();
        }
    }
    // The loop stops once fewer than 64 bytes remain. For a 150-byte target with no match, 87
    // one-byte literals come first and this call writes the last 63.
    writer->literal(scanner.window(), scanner.data_left());
    writer->close();
    return result;
}

TBytes ApplyDelta(std::span<const uint8_t> base, std::span<const uint8_t> delta) {
    TBytes result;
    TByteStream out(result);
    size_t pos = 0;
    while (pos < delta.size()) {
        // A reference record holds its size, then its offset; a literal record holds its count,
        // then the bytes themselves.
        switch (delta[pos++]) {
        case diff_reference: {
            uint32_t size = read_u32(delta, pos);
            uint32_t offset = read_u32(delta, pos);
            // The offset is tested first so that base.size() - offset cannot wrap.
            if (offset > base.size() || size > base.size() - offset) malformed();
            append(out, base.data() + offset, size);
            break;
        }
        case diff_literal: {
            uint32_t count = read_u32(delta, pos);
            if (count > delta.size() - pos) malformed();
            append(out, delta.data() + pos, count);
            pos += count;
            break;
        }
        default:
            break;
        }
    }
    out.flush();
    return result;
}
