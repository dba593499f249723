#include "platform/host/gui/project_saving.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/project_file.h"
#include "platform/runtime/text_encoding.h"

namespace host {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
    throw rt::EFileError("Cannot save \"" + path.string() + "\": " + reason);
}

// On disk, not only in the cache, before it replaces the file.
void flush_to_disk(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) fail(file, std::strerror(error));
}

// Removes the temporary file on the way out unless it became the saved file; something else in
// its place (a folder) is left alone.
struct TemporaryFile {
    fs::path path;
    bool kept = false;
    ~TemporaryFile() {
        std::error_code ignored;
        if (!kept && fs::is_regular_file(path, ignored)) fs::remove(path, ignored);
    }
};

}  // namespace

void save_project_safely(const CProject& project, const fs::path& path) {
    const std::string text = project_to_text(project);
    TemporaryFile temporary{fs::path(path) += ".saving"};
    rt::write_file_bytes(temporary.path, text);
    std::error_code error;
    const fs::perms permissions = fs::status(path, error).permissions();
    if (!error) fs::permissions(temporary.path, permissions, error);
    flush_to_disk(temporary.path);
    fs::rename(temporary.path, path, error);
    if (error) fail(path, error.message());
    temporary.kept = true;
}

}  // namespace host
