/*
 * Converts between bytes and UTF-8 text. decode_text honours a byte-order mark before the assumed
 * encoding and reports the encoding it used. encode_text writes a chosen encoding, and
 * encode_text_to_read_back switches to UTF-16LE when the bytes would not decode back to the same
 * text. read_file_bytes reads a whole file through POSIX calls, and FileDescriptor closes the
 * descriptor on every exit, a throw included.
 */
#include "platform/runtime/text_encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/runtime/code_page.h"
#include "platform/runtime/utf8.h"

namespace rt {
namespace {

std::u16string read_utf16(std::string_view bytes, bool big_endian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Each pair of bytes makes one unit: the bytes 0x42 0x01 give 0x0142 in little-endian order
    // and 0x4201 in big-endian order.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
    }
    if (bytes.size() % 2 != 0) units += static_cast<char16_t>(replacement_character);  // cut-off last unit
    return units;
}

std::string write_utf16(std::string_view utf8, bool big_endian) {
    const std::u16string units = utf8_to_utf16(utf8);
    // The mark is written first, so the output starts with it even for an empty text.
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    bytes.reserve(2 + units.size() * 2);
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

std::string file_error(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " \"" + path.string() + "\": " + std::generic_category().message(error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { ::close(_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

std::optional<TextEncoding> bom_encoding(std::string_view bytes) {
    if (has_utf8_bom(bytes)) return TextEncoding::utf8_bom;
    if (bytes.substr(0, 2) == "\xFF\xFE") return TextEncoding::utf16le_bom;
    if (bytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::utf16be_bom;
    return std::nullopt;
}

DecodedText decode_text(std::string_view bytes, TextEncoding assumed) {
    const TextEncoding found = bom_encoding(bytes).value_or(assumed);
    switch (found) {
        case TextEncoding::utf16le_bom:
        case TextEncoding::utf16be_bom: {
            // The mark is removed only when it is the one found; UTF-16 that is only assumed, with
            // no mark, is read from the first byte.
            if (bom_encoding(bytes) == found) bytes.remove_prefix(2);
            return {utf16_to_utf8(read_utf16(bytes, found == TextEncoding::utf16be_bom)), found};
        }
        case TextEncoding::utf8:
        case TextEncoding::utf8_bom: {
            const std::string_view body = strip_utf8_bom(bytes);
            if (is_valid_utf8(body)) return {std::string(body), found};
            // Invalid UTF-8 is read through the code page instead, and is reported as ansi unless
            // a UTF-8 mark was present.
            return {ansi_to_utf8(body), has_utf8_bom(bytes) ? TextEncoding::utf8_bom : TextEncoding::ansi};
        }
        case TextEncoding::ansi:
            break;
    }
    return {ansi_to_utf8(bytes), TextEncoding::ansi};
}

std::string encode_text(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::ansi: return utf8_to_ansi(utf8);
        case TextEncoding::utf8: return std::string(utf8);
        case TextEncoding::utf8_bom: return with_utf8_bom(utf8);
        case TextEncoding::utf16le_bom: return write_utf16(utf8, false);
        case TextEncoding::utf16be_bom: return write_utf16(utf8, true);
    }
    // Reached only if the value is none of the enumerators.
    return std::string(utf8);
}

std::string encode_text_to_read_back(std::string_view utf8, TextEncoding encoding, TextEncoding assumed) {
    std::string bytes = encode_text(utf8, encoding);
    // UTF-16LE is not checked; any other encoding is decoded with the reader's assumed encoding
    // and compared. For example, if the code page lacks a character of the text, the ansi bytes
    // decode to a different text, and UTF-16LE with a mark is written instead.
    if (encoding != TextEncoding::utf16le_bom && decode_text(bytes, assumed).text != utf8)
        bytes = encode_text(utf8, TextEncoding::utf16le_bom);
    return bytes;
}

// The bytes go straight into the text, in one read for a file that keeps its size: no buffer on
// the stack whose fresh pages each cost a fault, and no copy out of it.
std::string read_file_bytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFileError(file_error("Cannot open file", path, errno));
    const FileDescriptor file(fd);
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // One byte more than the size, so that a file that has grown shows it in the first read.
    std::string bytes(sized ? static_cast<std::size_t>(info.st_size) + 1 : std::size_t(65536), '\0');
    std::size_t used = 0;
    for (;;) {
        // A full buffer doubles, so a file larger than fstat reported is still read to its end.
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EFileError(file_error("Cannot read file", path, errno));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    // Drops the extra byte and any unused space.
    bytes.resize(used);
    return bytes;
}

DecodedText read_text_file(const std::filesystem::path& path, TextEncoding assumed) {
    return decode_text(read_file_bytes(path), assumed);
}

void write_text_file(const std::filesystem::path& path, std::string_view utf8, TextEncoding encoding,
                     FileSync sync) {
    write_file_bytes(path, encode_text(utf8, encoding), sync);
}

}  // namespace rt
