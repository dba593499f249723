#include "cnc/export/machine_file.h"

#include <filesystem>

#include "cnc/config/program_folders.h"
#include "platform/runtime/text_encoding.h"

std::string crlf_lines(std::string_view text) {
    // The lines as a string list splits them (CR, LF or CR LF ends one), each ended by CR LF,
    // in one pass without a list.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.append(text.substr(start));
            out += "\r\n";
            break;
        }
        out.append(text.substr(start, end - start));
        out += "\r\n";
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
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
