/*
 * Tests the rolling checksum and the delta encoder and decoder against records built by hand. A
 * copy record is kind 0x01 followed by a 32-bit little-endian size and a base offset. A literal
 * record is kind 0x02 followed by a 32-bit count and the bytes. Exact expected deltas pin the
 * encoding, while random and edited inputs check only that ApplyDelta rebuilds the target.
 * Malformed deltas must raise EDeltaError.
 */
#include "base/binary_delta.h"

#include <gtest/gtest.h>

#include <random>

#include "base/rolling_checksum.h"

namespace {

// A fixed seed gives the same bytes on every run, so the expected deltas below stay exact.
TBytes random_bytes(size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    TBytes out(n);
    for (auto& b : out) b = uint8_t(gen());
    return out;
}

TBytes concat(std::initializer_list<TBytes> parts) {
    TBytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Writes the low byte first.
void put_u32(TBytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Always nine bytes: the kind, the size, then the offset into the base.
TBytes copy_record(uint32_t size, uint32_t offset) {
    TBytes r{0x01};
    put_u32(r, size);
    put_u32(r, offset);
    return r;
}

// Five header bytes followed by the data itself.
TBytes literal_record(const TBytes& data) {
    TBytes r{0x02};
    put_u32(r, uint32_t(data.size()));
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

TBytes slice(const TBytes& data, size_t from, size_t count) {
    return TBytes(data.begin() + from, data.begin() + from + count);
}

}  // namespace

TEST(RollingChecksum, DigestHoldsWeightedSumHighAndPlainSumLow) {
    TBytes ones(64, 1);
    TSlide slide;
    // The window is 64 bytes, the block size every delta case below is built around.
    slide.init(ones.data());
    // plain sum 64; weighted sum 64 + 63 + ... + 1 = 2080
    EXPECT_EQ(slide.digest(), (2080u << 16) | 64u);
}

TEST(RollingChecksum, RollingEqualsRecomputingAtEveryOffset) {
    TBytes data = random_bytes(1000, 7);
    for (auto i : {100, 101, 102}) data[i] = 0xFF;  // large values wrap both sums
    TSlide rolled;
    rolled.init(data.data());
    for (size_t i = 1; i + 64 <= data.size(); ++i) {
        // The pointer given is the old window start, so after the move the window begins at offset
        // i, which is where fresh starts.
        rolled.move(data.data() + i - 1);
        TSlide fresh;
        fresh.init(data.data() + i);
        ASSERT_EQ(rolled.digest(), fresh.digest()) << "offset " << i;
    }
}

TEST(ComputeDelta, EncodesThePartExamplesByteForByte) {
    const TBytes a = random_bytes(64, 1), b = random_bytes(64, 2), c = random_bytes(64, 3);
    TBytes b_changed = b;
    b_changed[17] ^= 0x40;
    const TBytes distinct130 = random_bytes(130, 4);
    const TBytes short_target = random_bytes(63, 5);
    const TBytes front = {0x5A};
    const TBytes zeros128(128, 0);

    struct Case {
        const char* name;
        TBytes base, target, expected;
    };
    const Case cases[] = {
        {"empty target", random_bytes(200, 6), {}, {}},
        {"target shorter than a block", concat({short_target, a}), short_target, literal_record(short_target)},
        {"base shorter than a block", slice(a, 0, 63), concat({a, b}), literal_record(concat({a, b}))},
        {"equal 130 bytes", distinct130, distinct130,
         concat({copy_record(128, 0), literal_record(slice(distinct130, 128, 2))})},
        {"equal zero blocks: the first wins, copies do not merge", zeros128, zeros128,
         concat({copy_record(64, 0), copy_record(64, 0)})},
        {"one block changed", concat({a, b, c}), concat({a, b_changed, c}),
         concat({copy_record(64, 0), literal_record(b_changed), copy_record(64, 128)})},
        {"one byte put in front", concat({a, b}), concat({front, a, b}),
         concat({literal_record(front), copy_record(128, 0)})},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        TBytes delta = ComputeDelta(tc.base, tc.target);
        EXPECT_EQ(delta, tc.expected);
        EXPECT_EQ(ApplyDelta(tc.base, delta), tc.target);
    }
    // A copy record (9 bytes) plus a 2-byte literal (5 + 2) makes 16. The changed-block case is 9
    // + (5 + 64) + 9 = 87. The case with one byte in front is (5 + 1) + 9 = 15.
    EXPECT_EQ(ComputeDelta(distinct130, distinct130).size(), 16u);
    EXPECT_EQ(ComputeDelta(concat({a, b, c}), concat({a, b_changed, c})).size(), 87u);
    EXPECT_EQ(ComputeDelta(concat({a, b}), concat({front, a, b})).size(), 15u);
}

TEST(ComputeDelta, RebuildsEditedVersionsOfADocument) {
    // A text with repeated lines, edited by inserts, deletes and overwrites of various lengths.
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "\t<drill x=\"" + std::to_string(i * 37 % 1000) + "\" depth=\"12.5\"/>\n";
    TBytes base(text.begin(), text.end());
    std::mt19937 gen(11);
    TBytes target = base;
    for (int edit = 0; edit < 60; ++edit) {
        SCOPED_TRACE(edit);
        // The position runs from 0 to the size inclusive, so an insert may land at the very end.
        // Erase and overwrite clamp their range to the end.
        size_t at = gen() % (target.size() + 1);
        size_t len = gen() % 300;
        switch (gen() % 3) {
        case 0: {
            TBytes ins = random_bytes(len, gen());
            target.insert(target.begin() + at, ins.begin(), ins.end());
            break;
        }
        case 1: target.erase(target.begin() + at, target.begin() + std::min(target.size(), at + len)); break;
        default:
            for (size_t i = at; i < std::min(target.size(), at + len); ++i) target[i] ^= 0x21;
        }
        TBytes delta = ComputeDelta(base, target);
        ASSERT_EQ(ApplyDelta(base, delta), target);
        // Only the first delta has its size checked. At that point base and target differ by one
        // edit of len bytes, so records for the unchanged text must stay within 600 bytes.
        if (edit == 0) {
            EXPECT_LT(delta.size(), 600u + len);
        }
        // Each version is diffed against the one before it, so later edits also cover inputs that
        // were already edited.
        base = target;  // the next version is diffed against this one
    }
}

TEST(ComputeDelta, RebuildsArbitraryInputs) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 gen(seed);
        // Small alphabets make equal blocks and digest collisions common.
        auto make = [&](size_t n) {
            TBytes out(n);
            uint32_t alphabet = 1 + gen() % 4;
            for (auto& b : out) b = uint8_t(gen() % alphabet);
            return out;
        };
        TBytes base = make(gen() % 2000), target = make(gen() % 2000);
        EXPECT_EQ(ApplyDelta(base, ComputeDelta(base, target)), target);
    }
}

TEST(ApplyDelta, SkipsUnknownKindBytesBetweenRecords) {
    const TBytes base = random_bytes(100, 8);
    // The bytes 0x00, 0x7F, 0xFF and the trailing 3 are neither kind 1 nor kind 2, and the decoder
    // passes over them.
    TBytes delta = concat({TBytes{0x00, 0x7F}, copy_record(10, 5), TBytes{0xFF}, literal_record({1, 2, 3}), TBytes{3}});
    TBytes expected = concat({slice(base, 5, 10), TBytes{1, 2, 3}});
    EXPECT_EQ(ApplyDelta(base, delta), expected);
    EXPECT_TRUE(ApplyDelta(base, {}).empty());
}

TEST(ApplyDelta, RejectsDeltasThatDoNotFitTheBase) {
    const TBytes base = random_bytes(100, 9);
    TBytes literal_too_long = literal_record({1, 2, 3});
    // Dropping the last byte leaves a count of 3 with only two bytes behind it.
    literal_too_long.pop_back();
    // For the third case, 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which is under the base's
    // 100 bytes, so a bounds check done in 32 bits would accept it.
    const TBytes cases[] = {
        copy_record(1, 100),                      // starts at the end
        copy_record(60, 50),                      // runs past the end
        copy_record(0xFFFFFFF0u, 0x20),           // offset + size wraps in 32 bits
        slice(copy_record(10, 0), 0, 7),          // cut short in the offset
        TBytes{0x02, 0x03, 0x00},                 // cut short in the count
        literal_too_long,
    };
    for (const auto& delta : cases) EXPECT_THROW(ApplyDelta(base, delta), EDeltaError);
}
