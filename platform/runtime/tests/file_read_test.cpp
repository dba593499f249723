/*
 * Tests read_file_bytes on regular files of several sizes and on a FIFO, which gives no size up
 * front. It also checks the EFileError messages that tell a missing path apart from one that
 * exists but cannot be read.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "platform/runtime/exception.h"
#include "platform/runtime/text_encoding.h"
#include "test_files.h"

namespace rt {
namespace {

using ::testing::HasSubstr;

TEST(FileRead, ReadsFilesWholeWhateverTheirSizeTells) {
    testing::TempDir dir;
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(70000)}) {
        std::string bytes(size, '\0');
        // i*7 wraps within char, so the bytes vary and include '\0' at i=0. A read that stopped at
        // a nul byte would fail.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
        std::ofstream(dir / "file", std::ios::binary) << bytes;
        EXPECT_EQ(read_file_bytes(dir / "file"), bytes) << size;
    }

    // A pipe tells no size: its bytes come in steps until its writer closes it.
    const auto fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string piped(200000, 'p');
    // Opening a FIFO for writing blocks until a reader opens it, so the writer needs its own
    // thread. It is joined only after the read returns.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << piped; });
    EXPECT_EQ(read_file_bytes(fifo), piped);
    writer.join();
}

// Returns "read" when nothing is thrown, so the HasSubstr checks fail with a visible value.
std::string read_error(const std::filesystem::path& path) {
    try {
        read_file_bytes(path);
    } catch (const EFileError& e) {
        return e.what();
    }
    return "read";
}

TEST(FileRead, TellsWhyAFileCannotBeRead) {
    testing::TempDir dir;
    EXPECT_THAT(read_error(dir / "missing"), HasSubstr("Cannot open file"));
    EXPECT_THAT(read_error(dir.path()), HasSubstr("Cannot read file"));
}

}  // namespace
}  // namespace rt
