/*
 * Two helpers: trimming of spaces and left-to-right substring replacement.
 */
#include "cnc/expression/calc_text.h"

std::string_view trim_blanks(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    // An empty or all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search resumes after each match, so inserted text is never searched: "aa" -> "b" in
    // "aaa" gives "ba".
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}
