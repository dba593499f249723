/*
 * Checks TMemoryUndoStream, a stream over the bytes of a TMemoryUndoItem. While the stream is
 * open, writes grow the item's content with spare room, and closing it, by destruction or close(),
 * cuts the content to the stream's size. Reopening starts at position 0 with the item's size. The
 * tests cover seeking from each origin, short reads, zero-filled gaps, set_size and rejected
 * requests, which return 0.
 */
#include "base/memory_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text_of(const TMemoryUndoItem& item) {
    auto b = item.bytes();
    return std::string(b.begin(), b.end());
}

// Sizes the buffer to the request, then shrinks it to what read returned, so a short read gives a
// shorter string.
std::string read_all(TStream& s, int64_t count) {
    std::string out(size_t(count), '\0');
    out.resize(size_t(s.read(out.data(), count)));
    return out;
}

}  // namespace

TEST(MemoryUndoStream, WritesGrowTheItemAndCloseCutsItToTheSize) {
    TMemoryUndoItem item;
    {
        TMemoryUndoStream s(item);
        for (char c : std::string("hello world")) EXPECT_EQ(s.write(&c, 1), 1);
        EXPECT_GT(item.content->capacity(), 11u);  // spare room while open
        EXPECT_EQ(s.size(), 11);
        s.seek(6, soBeginning);
        EXPECT_EQ(s.write("W", 1), 1);
        EXPECT_EQ(s.position(), 7);
    }
    EXPECT_EQ(text_of(item), "hello World");

    TMemoryUndoStream s(item);  // reopened: size from the item, position 0
    EXPECT_EQ(s.size(), 11);
    EXPECT_EQ(read_all(s, 5), "hello");
    // seek returns the new position: 11 - 5 = 6.
    EXPECT_EQ(s.seek(-5, soEnd), 6);
    EXPECT_EQ(read_all(s, 100), "World");  // a short read at the end
    EXPECT_EQ(read_all(s, 1), "");
    // Reading to the end left the position at 11, and 11 - 3 = 8.
    EXPECT_EQ(s.seek(-3, soCurrent), 8);
    EXPECT_EQ(s.seek(0, TSeekOrigin(7)), 8);  // an unknown origin leaves the position
}

TEST(MemoryUndoStream, WritingBeyondTheEndFillsTheGapWithZeros) {
    TMemoryUndoItem item(TBytes{'a', 'b'});
    {
        TMemoryUndoStream s(item);
        // Writing at 4 when the end is at 2 fills positions 2 and 3 with zeros.
        s.seek(4, soBeginning);
        EXPECT_EQ(s.write("z", 1), 1);
    }
    EXPECT_EQ(item.bytes().size(), 5u);
    EXPECT_EQ(text_of(item), std::string("ab\0\0z", 5));
}

// Sizing ahead only reserves room: what was not written still reads as zeros, open or closed.
TEST(MemoryUndoStream, SizedAheadReadsZerosWhereNothingWasWritten) {
    const std::string expected("ab\0\0\0\0", 6);
    TMemoryUndoItem item;
    {
        TMemoryUndoStream s(item);
        s.set_size(6);
        EXPECT_EQ(s.write("ab", 2), 2);
        s.seek(0, soBeginning);
        EXPECT_EQ(read_all(s, 10), expected);
    }
    EXPECT_EQ(text_of(item), expected);
}

TEST(MemoryUndoStream, SetSizeAndInvalidRequests) {
    TMemoryUndoItem item;
    TMemoryUndoStream s(item);
    s.write("0123456789", 10);
    // Shrinking below the position moves the position to the new end; growing leaves it where it
    // is.
    s.set_size(4);
    EXPECT_EQ(s.position(), 4);  // was beyond the new end
    EXPECT_EQ(s.size(), 4);
    s.set_size(8);
    EXPECT_EQ(s.position(), 4);
    EXPECT_EQ(s.size(), 8);

    char buf[4];
    // Negative counts transfer nothing and return 0. After a seek to a negative position, read and
    // write also return 0, and the size stays 8.
    EXPECT_EQ(s.read(buf, -1), 0);
    EXPECT_EQ(s.write(buf, -1), 0);
    s.seek(-2, soBeginning);
    EXPECT_EQ(s.read(buf, 1), 0);
    EXPECT_EQ(s.write("x", 1), 0);
    EXPECT_EQ(s.size(), 8);

    s.set_size(0);
    EXPECT_EQ(s.size(), 0);
    s.close();
    EXPECT_TRUE(item.bytes().empty());
}
