#include "platform/runtime/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace rt {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::generic_category().message(error); }

class WriteFailure {
public:
    WriteFailure(const fs::path& target, bool existed) : _target(target), _existed(existed) {}
    [[noreturn]] void operator()(int error) const {
        std::string text = "Cannot write file \"" + _target.lexically_normal().string() + "\": " + reason(error);
        if (_existed) text += " (the file was left as it was)";
        throw EFileError(text);
    }

private:
    const fs::path& _target;
    bool _existed;
};

// The file a path stands for and what is there now: a symbolic link is followed, so that the
// link stays. One look at the path does for anything but a link.
struct Target {
    fs::path path;
    bool existed = false;
    struct stat old {};
};

Target current_target(const fs::path& path) {
    Target target{path};
    if (::lstat(path.c_str(), &target.old) != 0) return target;
    if (S_ISLNK(target.old.st_mode)) {
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(path, error);
        if (!error) target.path = resolved;
        target.existed = ::stat(target.path.c_str(), &target.old) == 0;
    } else {
        target.existed = true;
    }
    return target;
}

// Hidden, in the target's folder (a rename does not cross file systems), and short enough
// for any target name the file system takes.
fs::path temporary_name(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string stem = target.filename().string().substr(0, 96);
    while (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80) stem.pop_back();
    if (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0x80)) stem.pop_back();  // a cut lead byte
    const std::string name = "." + stem + ".tmp~" + std::to_string(::getpid()) + "~" + std::to_string(++counter);
    return target.parent_path() / name;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void sync_folder(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename is done; a folder that cannot be flushed changes nothing for the caller
    ::close(fd);
}

}  // namespace

void write_file_bytes(const fs::path& path, std::string_view bytes, FileSync sync) {
    write_file_pieces(path, [&](const ByteSink& put) { put(bytes); }, sync);
}

void write_file_pieces(const fs::path& path, const std::function<void(const ByteSink& put)>& produce,
                       FileSync sync) {
    const Target current = current_target(path);
    const fs::path& target = current.path;
    const struct stat& old = current.old;
    const bool existed = current.existed;
    const WriteFailure fail(target, existed && S_ISREG(old.st_mode));
    if (existed && S_ISDIR(old.st_mode)) fail(EISDIR);
    // Renaming would replace a file that the plain write may not touch.
    if (existed && ::access(target.c_str(), W_OK) != 0) fail(errno);

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = temporary_name(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) fail(errno);
    }
    const auto abandon = [&](int error) {
        if (fd >= 0) ::close(fd);
        fd = -1;
        ::unlink(temporary.c_str());
        fail(error);
    };
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) abandon(errno);
    try {
        produce([&](std::string_view piece) {
            if (!write_all(fd, piece)) abandon(errno);
        });
    } catch (...) {
        // A failed write has cleaned up already; anything else the producer raised has not.
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
        }
        throw;
    }
    if (sync == FileSync::to_disk && ::fsync(fd) != 0) abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) abandon(errno);
    if (sync == FileSync::to_disk) sync_folder(target);
}

}  // namespace rt
