/*
 * Helpers that turn TAB-separated text tables into lines and fields and back. read_table_lines and
 * split_fields take a file apart, join_fields and write_table_lines put one together, and
 * table_line_message shapes the per-line load reports.
 */
#include "cnc/config/text_table.h"

#include <system_error>

#include "platform/runtime/float_text.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/text_encoding.h"

bool fits_table_field(std::string_view text) { return text.find_first_of("\t\r\n") == std::string_view::npos; }

// Every TAB starts a new field and none is dropped. So "a\t\tb" gives "a", "" and "b", a trailing
// TAB gives a last empty field, and an empty line gives one empty field.
std::vector<std::string> split_fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// The inverse of split_fields for fields that pass fits_table_field; an empty vector gives an
// empty line.
std::string join_fields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += '\t';
        line += fields[i];
    }
    return line;
}

std::vector<std::string> read_table_lines(const std::filesystem::path& path) {
    return rt::split_lines(rt::read_text_file(path, rt::TextEncoding::utf8).text);
}

void write_table_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        // The error_code form of create_directories lets a failure be raised as rt::EFileError
        // naming the folder.
        std::filesystem::create_directories(folder, error);
        if (error) throw rt::EFileError("Cannot create the folder \"" + folder.string() + "\": " + error.message());
    }
    std::string text;
    // Every line, the last one included, ends in CR LF.
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    rt::write_text_file(path, text, rt::TextEncoding::utf8_bom, rt::FileSync::to_disk);
}

std::string table_line_message(const std::filesystem::path& path, std::size_t line_number, std::string_view text) {
    return path.filename().string() + ", line " + rt::int_to_str(static_cast<std::int64_t>(line_number)) + ": " +
           std::string(text) + ".";
}
