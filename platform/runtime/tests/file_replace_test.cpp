/*
 * Tests write_file_bytes and write_file_pieces, which replace a file's whole content. A new file
 * gets mode 0666 less the umask, and an existing file keeps its permission bits. After success or
 * failure the folder holds only the target name, so no temporary file is left behind. Failures
 * throw EFileError naming the quoted path and the system reason, and state that an existing file
 * was left as it was. A symlink is kept and the file it names is rewritten, while a read-only file
 * is refused. names_in gives a sorted listing for comparing folder contents, and mode_of gives the
 * permission bits.
 */
#include "platform/runtime/file_replace.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_size_limit.h"
#include "platform/runtime/text_encoding.h"
#include "test_files.h"

namespace rt {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t mode_of(const fs::path& path) {
    struct stat s {};
    ::stat(path.c_str(), &s);
    return s.st_mode & 07777;
}

TEST(FileReplaceTest, ReplacesTheContentAndKeepsThePermissions) {
    testing::TempDir dir;
    const fs::path file = dir / "a.tcn";
    write_file_bytes(file, "first");
    const mode_t created = mode_of(file);
    // umask can only be read by setting it, so it is set to 0 and then restored on the next line.
    // For example, a mask of 022 makes the expected mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(created, 0666 & ~mask);

    ::chmod(file.c_str(), 0640);
    // The file is grown and then emptied in each sync mode. The empty write checks that the old,
    // longer content does not linger.
    for (const FileSync sync : {FileSync::none, FileSync::to_disk}) {
        write_file_bytes(file, "second, longer");
        EXPECT_EQ(read_file_bytes(file), "second, longer");
        write_file_bytes(file, "", sync);
        EXPECT_EQ(read_file_bytes(file), "");
    }
    EXPECT_EQ(mode_of(file), 0640u);
    // Any temporary file from the four replacements would show up here as an extra name.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"a.tcn"});
}

TEST(FileReplaceTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    testing::TempDir dir;
    const fs::path file = dir / "project.json";
    write_file_bytes(file, "old content");
    const std::string bigger(4096, 'x');
    try {
        // 4096 bytes cannot fit under a 1000-byte limit, so the write must throw.
        const testing::ScopedFileSizeLimit disk_full(1000);
        write_file_bytes(file, bigger);
        FAIL() << "the write did not fail";
    } catch (const EFileError& e) {
        // The message must carry the quoted path, the system text for EFBIG and the note that the
        // old file is untouched.
        EXPECT_THAT(e.what(), AllOf(HasSubstr("\"" + file.string() + "\""), HasSubstr("File too large"),
                                    HasSubstr("left as it was")));
    }
    EXPECT_EQ(read_file_bytes(file), "old content");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"project.json"});

    // A new file that cannot be written is not created at all.
    const fs::path fresh = dir / "fresh.txt";
    {
        const testing::ScopedFileSizeLimit disk_full(1000);
        // Creating a new file under the same limit fails too. The check below shows that not even
        // an empty file remains.
        EXPECT_THROW(write_file_bytes(fresh, bigger), EFileError);
    }
    EXPECT_FALSE(fs::exists(fresh));
}


TEST(FileReplaceTest, PiecesAreWrittenInOrderAndAProducersErrorLeavesTheOldFile) {
    testing::TempDir dir;
    const fs::path file = dir / "project.json";
    // put is called once per piece, and the file must hold their concatenation in call order.
    write_file_pieces(file, [](const ByteSink& put) {
        for (const char* piece : {"{", "\"a\": 1", "}"}) put(piece);
    });
    EXPECT_EQ(read_file_bytes(file), "{\"a\": 1}");

    EXPECT_THROW(write_file_pieces(file,
                                   [](const ByteSink& put) {
                                       put("{\"half");
                                       // The producer's own exception propagates. The half piece
                                       // already handed to put must not reach the file.
                                       throw EFileError("the producer gave up");
                                   }),
                 EFileError);
    EXPECT_EQ(read_file_bytes(file), "{\"a\": 1}");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"project.json"});

    // A write that fails half way through the pieces cleans up as a whole write does.
    {
        const testing::ScopedFileSizeLimit disk_full(1000);
        EXPECT_THROW(write_file_pieces(file,
                                       [](const ByteSink& put) {
                                           // 10 pieces of 400 bytes make 4000 bytes. The third
                                           // piece crosses the 1000-byte limit partway through,
                                           // and the old file must still be intact.
                                           for (int i = 0; i < 10; ++i) put(std::string(400, 'x'));
                                       }),
                     EFileError);
    }
    EXPECT_EQ(read_file_bytes(file), "{\"a\": 1}");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"project.json"});
}
TEST(FileReplaceTest, FailuresNameTheFileAndTheReason) {
    testing::TempDir dir;
    fs::create_directory(dir / "folder");
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {dir / "missing" / "a.txt", "No such file or directory"},
        {dir / "folder", "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            write_file_bytes(c.path, "x");
            ADD_FAILURE() << c.path;
        } catch (const EFileError& e) {
            // The reasons are the system texts for a missing parent folder and for a folder in
            // place of a file.
            EXPECT_THAT(e.what(), AllOf(HasSubstr(c.path.string()), HasSubstr(c.reason)));
        }
    }
    // A failed write must not replace or remove the folder.
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(FileReplaceTest, ALinkStaysAndTheFileItNamesIsReplaced) {
    testing::TempDir dir;
    write_file_bytes(dir / "settings.ini", "old");
    // The link target is relative, so it resolves against the link's own folder.
    fs::create_symlink("settings.ini", dir / "link.ini");
    write_file_bytes(dir / "link.ini", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(read_file_bytes(dir / "settings.ini"), "new");
}

TEST(FileReplaceTest, AFileThatMayNotBeWrittenIsRefused) {
    // root bypasses permission bits, so the refusal cannot be observed.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    testing::TempDir dir;
    const fs::path file = dir / "locked.txt";
    write_file_bytes(file, "old");
    ::chmod(file.c_str(), 0444);
    EXPECT_THROW(write_file_bytes(file, "new"), EFileError);
    EXPECT_EQ(read_file_bytes(file), "old");
}

}  // namespace
}  // namespace rt
