/*
 * Writes a file over in place and cuts away the rest of the old content only when it is closed.
 * The constructor records the old size, but only for a regular file. write and write_at both go
 * through put, which tracks the furthest byte written, and fail keeps the first errno. close or
 * the destructor cuts and closes once, because cut_and_close leaves the descriptor at -1.
 */
#include "platform/runtime/file_overwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace rt {

OverwrittenFile::OverwrittenFile(const std::filesystem::path& path)
    : _fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)), _failed(_fd < 0), _error(_fd < 0 ? errno : 0) {
    struct stat old {};
    if (_fd >= 0 && ::fstat(_fd, &old) == 0 && S_ISREG(old.st_mode)) _old_size = old.st_size;
}

OverwrittenFile::~OverwrittenFile() {
    if (_fd >= 0) cut_and_close();
}

void OverwrittenFile::write(std::string_view bytes) { _appended = put(_appended, bytes); }

void OverwrittenFile::write_at(long long offset, std::string_view bytes) { put(offset, bytes); }

long long OverwrittenFile::put(long long offset, std::string_view bytes) {
    while (!_failed && !bytes.empty()) {
        const ssize_t n = ::pwrite(_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno != EINTR) fail(errno);
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
        // The end only ever grows, so a write_at behind it cannot move the cut point back. An old
        // file of 100 bytes written up to 40 is cut to 40.
        _written = std::max(_written, offset);
    }
    return offset;
}

bool OverwrittenFile::close() {
    if (_fd >= 0) cut_and_close();
    return !_failed;
}

void OverwrittenFile::cut_and_close() {
    // Cutting to the size the file has already would still cost the file system a transaction.
    if (_written < _old_size && ::ftruncate(_fd, static_cast<off_t>(_written)) != 0) fail(errno);
    if (::close(_fd) != 0 && errno != EINTR) fail(errno);
    _fd = -1;
}

void OverwrittenFile::fail(int error) {
    if (!_failed) _error = error;
    _failed = true;
}

std::string OverwrittenFile::reason() const { return _error ? std::generic_category().message(_error) : ""; }

}  // namespace rt
