#include "cnc/export/machine_file.h"

#include <filesystem>

#include "cnc/config/program_folders.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/text_encoding.h"

std::string crlf_lines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const std::string& line : rt::split_lines(text)) {
        out += line;
        out += "\r\n";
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
