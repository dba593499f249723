/*
 * Builds file names from stored path text: a reverse-side name, and a path with its backslash runs
 * collapsed.
 */
#include "cnc/model/file_names.h"

std::string reverse_file_name(std::string_view file_name) {
    const std::size_t name_start = [&] {
        const std::size_t delimiter = file_name.find_last_of("\\/:");
        return delimiter == std::string_view::npos ? 0 : delimiter + 1;
    }();
    std::size_t dot = file_name.rfind('.');
    // A dot in the folder part, as in "C:\v1.2\p", is no extension, so "_R" goes at the end.
    if (dot == std::string_view::npos || dot < name_start) dot = file_name.size();
    std::string result(file_name.substr(0, dot));
    result += "_R";
    result += file_name.substr(dot);
    return result;
}

std::string collapse_double_backslashes(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\')) result += text[i];
    return result;
}
