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

// Whether the text is its file's bytes already: every line ended by CR LF and only ASCII, which
// every code page holds as the same bytes. Most machine texts are built that way.
bool is_crlf_ascii(std::string_view text) {
    if (!text.empty() && !text.ends_with("\r\n")) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        if (c == '\r' && text[i + 1] != '\n') return false;  // the text ends with LF: i + 1 is inside it
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace

void write_machine_file(const std::string& file_name, std::string_view text) {
    // Such a text is written as it stands, without the copies for line ends and code page.
    if (is_crlf_ascii(text))
        rt::write_file_bytes(to_file_path(file_name), text);
    else
        rt::write_text_file(to_file_path(file_name), crlf_lines(text), rt::TextEncoding::ansi);
}

bool machine_file_exists(const std::string& file_name) {
    std::error_code error;
    return std::filesystem::exists(to_file_path(file_name), error);
}
