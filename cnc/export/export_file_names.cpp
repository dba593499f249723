#include "cnc/export/export_file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cnc/config/program_folders.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/text_encoding.h"

std::string file_name_value(std::string value) {
    for (char& c : value)
        if (c == '/' || c == '\\' || is_control_character(c)) c = '_';
    for (std::size_t at = value.find(".."); at != std::string::npos; at = value.find("..", at)) {
        // Every dot of the run goes, so "..." leaves no ".." behind.
        while (at < value.size() && value[at] == '.') value[at++] = '_';
    }
    return value;
}

namespace {

// "C:": on the machines' system the path would go on from that drive's root or current folder.
bool names_drive(std::string_view name) {
    return name.size() == 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Why the relative path leaves the export folder; empty when it stays below it.
std::string leaving_reason(std::string_view export_folder, std::string_view relative) {
    for (std::size_t start = 0; start <= relative.size();) {
        const std::size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
        const std::string_view name = relative.substr(start, end - start);
        // Dots alone, also with blanks, which Windows drops at the end of a name (".. " is "..").
        if (name.find('.') != std::string_view::npos && name.find_first_not_of(". ") == std::string_view::npos)
            return "\"" + std::string(name) + "\" is no name of a folder";
        if (names_drive(name)) return "\"" + std::string(name) + "\" names a drive";
        start = end + 1;
    }
    // Without an export folder the names alone make the path, which then must not start at a root.
    if (export_folder.empty() && to_file_path(std::string(relative)).has_root_path()) return "it is an absolute path";
    return {};
}

// A control character in a name: tag values have none (file_name_value), so it comes from the
// settings' templates.
void check_name_characters(std::string_view path) {
    const std::optional<char> control = control_character_in(path);
    if (!control) return;
    throw Exception("the folder or file name \"" + shown_with_control_characters(path) +
                    "\" holds the control character " + shown_with_control_characters(std::string(1, *control)) +
                    ", which no name may hold");
}

}  // namespace

void check_below_export_folder(std::string_view export_folder, std::string_view relative) {
    check_name_characters(export_folder);
    check_name_characters(relative);
    const std::string reason = leaving_reason(export_folder, relative);
    if (reason.empty()) return;
    throw Exception("the names made from the settings' templates, \"" + std::string(relative) +
                    "\", would leave the export folder: " + reason);
}

std::string numbered_file_name(const std::string& base, std::string_view key, bool numbering,
                               const std::function<bool(const std::string&)>& exists) {
    const std::string extension = "." + std::string(key);
    const std::string name = base + extension;
    if (!numbering || !exists(name)) return name;
    for (int n = 1; n <= largest_file_number; ++n) {
        std::string numbered = base + rt::int_to_str(n) + extension;
        if (!exists(numbered)) return numbered;
    }
    throw Exception("no free file name: " + name_without_folder(name) + " and its numbers 1 to " +
                    rt::int_to_str(largest_file_number) + " are taken");
}

std::string name_without_folder(std::string_view file_name) {
    const std::size_t folder_end = file_name.find_last_of("\\/:");
    return std::string(folder_end == std::string_view::npos ? file_name : file_name.substr(folder_end + 1));
}

bool create_export_folder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::filesystem::path path = to_file_path(folder);
    std::error_code error, state;
    if (std::filesystem::is_directory(path, state)) return false;
    std::filesystem::create_directories(path, error);
    // A path the file system cannot hold fails here with its reason, not with the library's text.
    if (std::filesystem::is_directory(path, state)) return true;
    if (!error) error = state ? state : std::make_error_code(std::errc::not_a_directory);
    throw rt::EFileError(error.message());
}

MachineName machine_name(std::string_view relative, std::size_t reserve) {
    MachineName name;
    for (std::size_t start = 0;;) {
        const std::size_t end = relative.find_first_of("\\/", start);
        const bool last = end == std::string_view::npos;
        const std::string_view given = relative.substr(start, last ? std::string_view::npos : end - start);
        std::string part = rt::replace_outside_code_page(given, rt::system_code_page(), '_');
        name.outside_code_page = name.outside_code_page || part != given;
        const std::size_t limit = last ? max_name_bytes - std::min(reserve, max_name_bytes - 1) : max_name_bytes;
        if (part.size() > limit) {
            std::size_t cut = limit;  // not inside a character
            while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xC0) == 0x80) --cut;
            part.resize(cut);
            name.shortened = true;
        }
        name.text += part;
        if (last) return name;
        name.text += relative[end];
        start = end + 1;
    }
}
