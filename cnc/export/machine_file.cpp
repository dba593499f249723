#include "cnc/export/machine_file.h"

#include <filesystem>

#include "cnc/config/program_folders.h"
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

void write_machine_file(const std::string& file_name, std::string_view text) {
    rt::write_text_file(to_file_path(file_name), crlf_lines(text), rt::TextEncoding::ansi);
}

bool machine_file_exists(const std::string& file_name) {
    std::error_code error;
    return std::filesystem::exists(to_file_path(file_name), error);
}
