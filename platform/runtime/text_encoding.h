#pragma once
// Text files in the encodings the system reads and writes: the system code
// page, UTF-8 (with or without byte order mark) and UTF-16 with byte order mark.
// In memory every text is UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/exception.h"
#include "platform/runtime/file_replace.h"

namespace rt {

enum class TextEncoding { ansi, utf8, utf8_bom, utf16le_bom, utf16be_bom };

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
// so a file saved by a plain editor loses no characters; behind a UTF-8 mark
// they still count as UTF-8 with mark, so that the file is written back in
// UTF-8 and no code-page byte after the mark can pass for another mark.
DecodedText decode_text(std::string_view bytes, TextEncoding assumed);
std::string encode_text(std::string_view utf8, TextEncoding encoding);
// The bytes of the text in `encoding`, unless decode_text (taking `assumed` where
// no mark decides) would read them back as another text: a character the code
// page lacks, code-page bytes that begin like a byte order mark or pass for
// UTF-8. Such a text is written in UTF-16 with byte order mark, which holds
// every text.
std::string encode_text_to_read_back(std::string_view utf8, TextEncoding encoding, TextEncoding assumed);

std::string read_file_bytes(const std::filesystem::path& path);

DecodedText read_text_file(const std::filesystem::path& path, TextEncoding assumed);
// Replaces the file whole, as write_file_bytes does.
void write_text_file(const std::filesystem::path& path, std::string_view utf8, TextEncoding encoding,
                     FileSync sync = FileSync::none);

}  // namespace rt
