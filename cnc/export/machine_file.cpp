#include "cnc/export/machine_file.h"

#include <filesystem>

#include "cnc/config/program_folders.h"
#include "platform/runtime/file_replace.h"
#include "platform/runtime/text_encoding.h"

std::string crlf_lines(std::string_view text) {
    // The lines as a string list splits them (CR, LF or CR LF ends one), each ended by CR LF,
    // in one pass without a list. A plain loop: find_first_of looks up a set for every byte.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const char* const end = text.data() + text.size();
    const char* line = text.data();
    for (const char* p = line; p != end;) {
        const char c = *p;
        if (c != '\r' && c != '\n') {
            ++p;
            continue;
        }
        out.append(line, p);
        out.append("\r\n", 2);
        ++p;
        if (c == '\r' && p != end && *p == '\n') ++p;
        line = p;
    }
    if (line != end) {
        out.append(line, end);
        out.append("\r\n", 2);
    }
    return out;
}

namespace {

// How near the text is to its file's bytes: every line ended by CR LF and only ASCII, which
// every code page holds as the same bytes, leaves at most the last line's CR LF to add. Most
// machine texts are built that way.
enum class TBuiltLines { other, crlf_ascii, crlf_ascii_open_end };

TBuiltLines built_lines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) return TBuiltLines::other;
        if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return TBuiltLines::other;
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) return TBuiltLines::other;
    }
    return text.empty() || text.back() == '\n' ? TBuiltLines::crlf_ascii : TBuiltLines::crlf_ascii_open_end;
}

}  // namespace

void write_machine_file(const std::string& file_name, std::string_view text) {
    const std::filesystem::path path = to_file_path(file_name);
    switch (built_lines(text)) {
        case TBuiltLines::crlf_ascii: rt::write_file_bytes(path, text); return;
        case TBuiltLines::crlf_ascii_open_end: {
            std::string bytes;
            bytes.reserve(text.size() + 2);
            bytes.append(text).append("\r\n");
            rt::write_file_bytes(path, bytes);
            return;
        }
        case TBuiltLines::other: break;
    }
    rt::write_text_file(path, crlf_lines(text), rt::TextEncoding::ansi);
}

bool machine_file_exists(const std::string& file_name) {
    std::error_code error;
    return std::filesystem::exists(to_file_path(file_name), error);
}
