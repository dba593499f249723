/*
 * Replaces a file's contents by writing, flushing and syncing a temporary file next to it, then
 * renaming it over the file while keeping the file's permissions.
 */
#include "bandedit/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/runtime/text_encoding.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

rt::EFileError file_error(const char* what, const std::filesystem::path& path, int error) {
    return rt::EFileError(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

void replace_file(const std::filesystem::path& path, std::string_view bytes) {
    // In the same folder, so that the rename never crosses file systems.
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp fills in the X's of the name in place and creates the file exclusively.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw file_error("Cannot create a temporary file for", path, errno);
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "wb"));
    if (!file) {
        // errno is kept before close can change it; fdopen failed, so the descriptor is still open
        // and has to be closed here.
        const int error = errno;
        ::close(fd);
        std::remove(temporary.c_str());
        throw file_error("Cannot write", path, error);
    }
    // fsync runs before the rename, so the name never points at data that has not reached the
    // disk.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fflush(file.get()) == 0 && ::fsync(fd) == 0;
    // Saved now, because fclose may overwrite errno.
    int error = errno;
    // release hands the stream to this fclose, so FileCloser does not close it a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (written && !closed) error = errno;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw file_error("Cannot write", path, error);
    }
    // mkstemp makes the file private to its owner; the file keeps the permissions it had.
    namespace fs = std::filesystem;
    std::error_code ignored;
    // For a missing file, old reports no existing file, so the new file gets owner read-write and
    // read for group and others.
    const fs::file_status old = fs::status(path, ignored);
    fs::permissions(temporary,
                    fs::exists(old) ? old.permissions()
                                    : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read,
                    ignored);
    // rename replaces the target in one step; if it fails, the old file is left untouched.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        std::remove(temporary.c_str());
        throw file_error("Cannot replace", path, error);
    }
}
