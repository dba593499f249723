#pragma once
// A large file written over in place, for output written again and again under the same name
// (the pictures of an export). Truncating an existing file first makes the system drop its cached
// pages, take and zero new ones and flush them when the file is closed: for a picture of 14 MB
// several times the cost of the writing itself. Written over, the old pages are simply reused.
// The file ends where the new content ends; after a failed write it holds only what was written,
// as a truncated file would.
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

class OverwrittenFile {
public:
    // Opens the file for writing, creating it when there is none; failed() tells when it cannot.
    explicit OverwrittenFile(const std::filesystem::path& path);
    // Closes a file not closed yet, cut after what was written.
    ~OverwrittenFile();
    OverwrittenFile(const OverwrittenFile&) = delete;
    OverwrittenFile& operator=(const OverwrittenFile&) = delete;

    // Appends the bytes; after a failure nothing more is written.
    void write(std::string_view bytes);
    // Writes the bytes at that offset, as write() does but without moving where it appends; the
    // file ends after the furthest byte written.
    void write_at(long long offset, std::string_view bytes);
    // Cuts off what is left of the old content and closes the file; false when it could not be
    // opened, written, cut or closed.
    bool close();
    bool failed() const { return _failed; }
    // The system's reason for the first failure, empty while none.
    std::string reason() const;

private:
    // Writes bytes from offset on; the offset reached.
    long long put(long long offset, std::string_view bytes);
    void cut_and_close();
    void fail(int error);

    int _fd = -1;
    bool _failed = false;
    int _error = 0;  // errno of the first failure
    long long _appended = 0;  // where write() goes on
    long long _written = 0;   // the end of what was written
    long long _old_size = 0;  // of a regular file; what else is there is not cut
};

}  // namespace rt
