/*
 * Tests OverwrittenFile, which writes new bytes into an existing file in place and reports success
 * from close(). Pieces are appended with write or placed at an offset with write_at, and the file
 * is cut after the furthest byte written. The helper write_over runs the open, write and close
 * sequence and returns the bytes read back. Other tests check that the same file and its
 * permission bits survive, even when it is reached through a hard link. A write failure is latched
 * by failed(), later writes are ignored, close() returns false, and the file keeps only what
 * reached it.
 */
#include "platform/runtime/file_overwrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "file_size_limit.h"
#include "platform/runtime/text_encoding.h"
#include "test_files.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// When closed is given, it receives close()'s result. The read-back happens after close() but
// while out is still in scope.
std::string write_over(const fs::path& file, std::initializer_list<std::string_view> pieces, bool* closed = nullptr) {
    OverwrittenFile out(file);
    for (const std::string_view piece : pieces) out.write(piece);
    const bool ok = out.close();
    if (closed) *closed = ok;
    return read_file_bytes(file);
}

TEST(OverwrittenFileTest, EndsWithTheNewContentWhateverWasThere) {
    testing::TempDir dir;
    const struct {
        std::optional<std::string> old;
        const char* why;
    } cases[] = {
        {std::nullopt, "no file"},
        {"", "an empty file"},
        {"0123", "a shorter file"},
        {"abcdef", "one of the same size"},
        {std::string(100000, 'x'), "a longer file, cut after the new content"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "a.bmp";
        // Removing the file first stops one case from seeing the file left by the case before it.
        fs::remove(file);
        if (c.old) write_file_bytes(file, *c.old);
        bool closed = false;
        // The empty middle piece must add nothing. Against the 100000-byte case, the 6-byte result
        // shows the old tail is cut off.
        EXPECT_EQ(write_over(file, {"abc", "", "def"}, &closed), "abcdef") << c.why;
        EXPECT_TRUE(closed) << c.why;
    }
}

// Pieces written at their places in any order: the file is cut after the furthest one, not the
// last one written, and appending goes on where it left off.
TEST(OverwrittenFileTest, PiecesWrittenAtTheirPlacesInAnyOrder) {
    testing::TempDir dir;
    const fs::path file = dir / "a.bmp";
    write_file_bytes(file, std::string(100, 'x'));
    OverwrittenFile out(file);
    out.write("H");
    // Bytes 5 and 6 are written before anything fills bytes 2 to 4. The furthest end, 7, is the
    // length the 100-byte file is cut to.
    out.write_at(5, "ef");
    out.write_at(2, "bc");
    // Lands at offset 1, right after "H", because the write_at calls do not move the append
    // position.
    out.write("a");
    out.write_at(4, "d");
    EXPECT_TRUE(out.close());
    EXPECT_EQ(read_file_bytes(file), "Habcdef");
}

TEST(OverwrittenFileTest, KeepsTheFileItWritesOver) {
    testing::TempDir dir;
    const fs::path file = dir / "a.bmp", link = dir / "b.bmp";
    write_file_bytes(file, "old content");
    ::chmod(file.c_str(), 0640);
    fs::create_hard_link(file, link);
    // Writing through the second name must change the shared file. A replacement file would leave
    // the first name reading "old content".
    write_over(link, {"new"});
    EXPECT_EQ(read_file_bytes(file), "new");
    struct stat s {};
    ::stat(file.c_str(), &s);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    EXPECT_EQ(s.st_mode & 07777, 0640u);
}

TEST(OverwrittenFileTest, AFailureIsReportedAndLeavesOnlyWhatWasWritten) {
    testing::TempDir dir;
    const fs::path file = dir / "a.bmp";
    write_file_bytes(file, std::string(5000, 'o'));
    {
        // The limit makes any write past byte 1000 fail, like a full disk.
        const testing::ScopedFileSizeLimit disk_full(1000);
        OverwrittenFile out(file);
        out.write(std::string(600, 'n'));
        EXPECT_FALSE(out.failed());
        out.write(std::string(600, 'n'));  // the disk fills up after 400 of these
        // Ignored once the stream has failed, so it cannot push the file past 1000 bytes.
        out.write("more");
        EXPECT_TRUE(out.failed());
        EXPECT_FALSE(out.close());
    }
    // 600 plus 400 bytes reached the file. The rest of the old 5000 bytes of 'o' is gone even
    // though close() failed.
    EXPECT_EQ(read_file_bytes(file), std::string(1000, 'n'));

    // A missing parent folder and a path that is itself a folder. Both fail in the constructor,
    // before any write.
    for (const fs::path& unwritable : {dir / "missing" / "a.bmp", dir.path()}) {
        OverwrittenFile out(unwritable);
        EXPECT_TRUE(out.failed()) << unwritable;
        out.write("abc");
        EXPECT_FALSE(out.close()) << unwritable;
    }
}

}  // namespace
}  // namespace rt
