/*
 * Holds the host's program folder and the two plug-in folders below it, and turns stored path
 * settings between placeholder form and full folders. Expanding replaces the first placeholder
 * with its folder. Collapsing replaces the first occurrence of the folder, compared by code point
 * without regard to case, with the placeholder and ends the path with a backslash. Both then halve
 * doubled backslashes. The remaining helpers test a path against file-system limits and make
 * control characters visible in messages.
 */
#include "cnc/config/program_folders.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/runtime/host_paths.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

struct Folders {
    std::string host, program_CNC, plugins;
};

Folders& folders() {
    // Made on first use and empty until set_program_folders fills it.
    static Folders value;
    return value;
}

struct Match {
    std::size_t position = 0;
    std::size_t length = 0;
};

// The first occurrence of `needle` in `text`, compared code point by code point without regard
// to case (the byte lengths of the two spellings may differ).
std::optional<Match> find_ignoring_case(std::string_view text, std::string_view needle) {
    // An empty needle never matches.
    if (needle.empty()) return std::nullopt;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t t = start, n = 0;
        bool matched = true;
        while (n < needle.size()) {
            // Both offsets advance one code point at a time, so t ends after the matched bytes of
            // text, whose count may differ from the needle's.
            if (t >= text.size() || rt::to_lower(rt::next_code_point(text, t)) != rt::to_lower(rt::next_code_point(needle, n))) {
                matched = false;
                break;
            }
        }
        // The length is in bytes of text, which is what replace needs.
        if (matched) return Match{start, t - start};
        // Advancing by a whole code point keeps every match starting on a code point boundary.
        rt::next_code_point(text, start);
    }
    return std::nullopt;
}

std::string replace_first_ignoring_case(std::string_view text, std::string_view what, std::string_view by) {
    std::string result(text);
    if (auto match = find_ignoring_case(text, what)) result.replace(match->position, match->length, by);
    return result;
}

std::string expand(std::string_view path, std::string_view placeholder, const std::string& folder) {
    // Placeholder and folder both end in a backslash, so "%program_CNC%\Tools\" becomes the folder
    // followed by "Tools\". A doubled backslash left by the stored text is reduced.
    return reduce_backslash_pairs(replace_first_ignoring_case(path, placeholder, folder));
}

std::string collapse(std::string_view path, std::string_view placeholder, const std::string& folder) {
    // An empty folder (settings never loaded) would match at the start of every path.
    std::string result = folder.empty() ? std::string(path) : replace_first_ignoring_case(path, folder, placeholder);
    // Example: "C:\Tools\" plus the added backslash is "C:\Tools\\", which the reduction turns
    // back into "C:\Tools\".
    result += '\\';
    return reduce_backslash_pairs(result);
}

}  // namespace

const std::string& host_folder() { return folders().host; }
const std::string& program_CNC_folder() { return folders().program_CNC; }
const std::string& plugins_folder() { return folders().plugins; }

void set_program_folders() {
    std::string host = rt::host_program_folder().string();
    // Slashes become backslashes and exactly one trailing backslash is ensured, as the
    // placeholders expect.
    std::replace(host.begin(), host.end(), '/', '\\');
    if (host.empty() || host.back() != '\\') host += '\\';
    folders() = Folders{host, host + "Plugins\\CNC\\", host + "Plugins\\"};
}

void clear_program_folders() { folders() = Folders{}; }

std::string expand_program_path(std::string_view path) {
    return expand(path, program_CNC_placeholder, program_CNC_folder());
}
std::string collapse_program_path(std::string_view path) {
    return collapse(path, program_CNC_placeholder, program_CNC_folder());
}
std::string expand_plugins_path(std::string_view path) {
    return expand(path, plugins_placeholder, plugins_folder());
}
std::string collapse_plugins_path(std::string_view path) {
    return collapse(path, plugins_placeholder, plugins_folder());
}

std::string reduce_backslash_pairs(std::string_view path) {
    std::string result;
    result.reserve(path.size());
    std::size_t i = 0;
    // Only exactly two leading backslashes are kept as a network opening; three go through the
    // loop below.
    if (path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\') {
        result = "\\\\";
        i = 2;
    }
    while (i < path.size()) {
        result += path[i];
        // A pair advances by two, keeping one backslash. Example: three backslashes become two, as
        // the first pair collapses and the third is kept.
        i += (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') ? 2 : 1;
    }
    return result;
}

std::filesystem::path to_file_path(std::string_view stored_path) {
    std::string path(stored_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::filesystem::path(path);
}

bool too_long_for_file_system(const std::filesystem::path& path) {
    // Told from the text alone too, as the system says so only once it reaches the long name.
    if (path.native().size() >= PATH_MAX) return true;
    for (const std::filesystem::path& name : path)
        if (name.native().size() > NAME_MAX) return true;
    std::error_code error;
    // The error_code overload does not throw. Only filename_too_long counts; a missing file is not
    // too long.
    static_cast<void>(std::filesystem::status(path, error));
    return error == std::errc::filename_too_long;
}

bool is_control_character(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::optional<char> control_character_in(std::string_view path) {
    const auto found = std::find_if(path.begin(), path.end(), is_control_character);
    if (found == path.end()) return std::nullopt;
    return *found;
}

std::string shown_with_control_characters(std::string_view path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : path) {
        if (!is_control_character(c)) {
            shown += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        shown += "<0x";
        // High nibble, then low nibble: byte 0x1B is shown as "<0x1B>".
        shown += digits[byte >> 4];
        shown += digits[byte & 0x0F];
        shown += '>';
    }
    return shown;
}
