#pragma once
// Text files in the encodings the system reads and writes: the system code
// page, UTF-8 (with or without byte order mark) and UTF-16 with byte order mark.
// In memory every text is UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/exception.h"

namespace rt {

enum class TextEncoding { ansi, utf8, utf8_bom, utf16le_bom, utf16be_bom };

// A file that cannot be opened, read or written. The message names the file.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

inline bool has_utf8_bom(std::string_view text) { return text.substr(0, 3) == utf8_bom; }
inline std::string_view strip_utf8_bom(std::string_view text) {
    return has_utf8_bom(text) ? text.substr(3) : text;
}
inline std::string with_utf8_bom(std::string_view text) { return std::string(utf8_bom) + std::string(text); }

// The encoding announced by a byte order mark at the start of `bytes`.
std::optional<TextEncoding> bom_encoding(std::string_view bytes);

struct DecodedText {
    std::string text;       // UTF-8, without byte order mark
    TextEncoding encoding;  // what was found: write back in this to keep the file's form
};

// A byte order mark decides; otherwise the bytes are taken as `assumed`. Bytes
// that claim to be UTF-8 but are not are read in the system code page instead,
// so a file saved by a plain editor loses no characters.
DecodedText decode_text(std::string_view bytes, TextEncoding assumed);
std::string encode_text(std::string_view utf8, TextEncoding encoding);

std::string read_file_bytes(const std::filesystem::path& path);
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

DecodedText read_text_file(const std::filesystem::path& path, TextEncoding assumed);
void write_text_file(const std::filesystem::path& path, std::string_view utf8, TextEncoding encoding);

}  // namespace rt
