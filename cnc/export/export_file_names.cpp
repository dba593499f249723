#include "cnc/export/export_file_names.h"

#include <filesystem>

#include "cnc/config/program_folders.h"
#include "platform/runtime/number_text.h"

std::string file_name_value(std::string value) {
    for (char& c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    for (std::size_t at = value.find(".."); at != std::string::npos; at = value.find("..", at)) {
        // Every dot of the run goes, so "..." leaves no ".." behind.
        while (at < value.size() && value[at] == '.') value[at++] = '_';
    }
    return value;
}

std::string numbered_file_name(const std::string& base, std::string_view key, bool numbering,
                               const std::function<bool(const std::string&)>& exists) {
    const std::string extension = "." + std::string(key);
    std::string name = base + extension;
    if (!numbering) return name;
    for (int n = 1; exists(name); ++n) name = base + rt::int_to_str(n) + extension;
    return name;
}

std::string name_without_folder(std::string_view file_name) {
    const std::size_t folder_end = file_name.find_last_of("\\/:");
    return std::string(folder_end == std::string_view::npos ? file_name : file_name.substr(folder_end + 1));
}

bool create_export_folder(const std::string& folder) {
    if (folder.empty()) return true;
    const std::filesystem::path path = to_file_path(folder);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}
