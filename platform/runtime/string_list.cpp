/*
 * Holds lines in a vector and answers index, line and name=value lookups, comparing with the
 * case-insensitive helpers from text_case. A list built sorted keeps its order on every add
 * through a binary search in find_sorted, so set and insert, which could break that order, raise
 * EListError, while remove and set_value stay allowed. text and set_text convert to and from CR LF
 * text, and the file methods pass that text through read_text_file and write_text_file.
 */
#include "platform/runtime/string_list.h"

#include <algorithm>

#include "platform/runtime/exception.h"
#include "platform/runtime/text_case.h"

namespace rt {

// Scans to the next CR or LF, and a CR directly followed by LF counts as one break. So "a\r\nb\n"
// gives {"a","b"}, "a\n\nb" keeps the empty middle line, and empty text gives no lines.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        if (end == text.size()) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

const std::string& StringList::operator[](std::size_t index) const {
    check_index(index);
    return lines_[index];
}

void StringList::set(std::size_t index, std::string line) {
    check_unsorted();
    check_index(index);
    lines_[index] = std::move(line);
}

// On a sorted list a line equal to one already held, ignoring case, is not inserted, and the
// returned position is that of the held line.
std::size_t StringList::add(std::string line) {
    if (!sorted_) {
        lines_.push_back(std::move(line));
        return lines_.size() - 1;
    }
    const auto [position, found] = find_sorted(line);
    if (!found) lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
    return position;
}

void StringList::insert(std::size_t index, std::string line) {
    check_unsorted();
    // An index equal to the size appends. Only a larger index reaches check_index, which then
    // throws.
    if (index > lines_.size()) check_index(index);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void StringList::remove(std::size_t index) {
    check_index(index);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Sorting does not set sorted_, so later adds on an as_added list still append at the end. The
// stable sort keeps lines that differ only in case in their former order.
void StringList::sort() {
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const std::string& a, const std::string& b) { return compare_ignoring_case(a, b) < 0; });
}

int StringList::index_of(std::string_view line) const {
    if (sorted_) {
        const auto [position, found] = find_sorted(line);
        return found ? static_cast<int>(position) : -1;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (equal_ignoring_case(lines_[i], line)) return static_cast<int>(i);
    return -1;
}

// This is a linear scan even on a sorted list, because the list is ordered by whole line and not
// by name. A line without "=" never matches.
int StringList::index_of_name(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view line = lines_[i];
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && equal_ignoring_case(line.substr(0, eq), name)) return static_cast<int>(i);
    }
    return -1;
}

std::string StringList::name_at(std::size_t index) const {
    const std::string& line = (*this)[index];
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string StringList::value_at(std::size_t index) const {
    const std::string& line = (*this)[index];
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string StringList::value(std::string_view name) const {
    const int index = index_of_name(name);
    return index < 0 ? std::string() : value_at(static_cast<std::size_t>(index));
}

// On an unsorted list the line keeps its position. On a sorted list it is removed and added again,
// so a changed value moves it to its place in the order.
void StringList::set_value(std::string_view name, std::string_view value) {
    const int index = index_of_name(name);
    if (value.empty()) {
        if (index >= 0) remove(static_cast<std::size_t>(index));
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (index < 0) {
        add(std::move(line));
    } else if (sorted_) {
        remove(static_cast<std::size_t>(index));
        add(std::move(line));
    } else {
        lines_[static_cast<std::size_t>(index)] = std::move(line);
    }
}

std::string StringList::text() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Filling goes through add, so a sorted list orders the text's lines and drops duplicates among
// them.
void StringList::set_text(std::string_view text) {
    lines_.clear();
    for (std::string& line : split_lines(text)) add(std::move(line));
}

// The encoding that read_text_file detects is discarded; only the decoded text is kept.
void StringList::load_from_file(const std::filesystem::path& path, TextEncoding assumed) {
    set_text(read_text_file(path, assumed).text);
}

void StringList::save_to_file(const std::filesystem::path& path, TextEncoding encoding) const {
    write_text_file(path, text(), encoding);
}

void StringList::check_index(std::size_t index) const {
    if (index >= lines_.size()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void StringList::check_unsorted() const {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
}

// lower_bound with the case-insensitive comparison needs lines_ to be in that order already. That
// holds because sorted_ is fixed at construction, and set and insert are refused on a sorted list.
std::pair<std::size_t, bool> StringList::find_sorted(std::string_view line) const {
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), line, [](const std::string& a, std::string_view b) {
        return compare_ignoring_case(a, b) < 0;
    });
    const auto position = static_cast<std::size_t>(it - lines_.begin());
    return {position, it != lines_.end() && compare_ignoring_case(*it, line) == 0};
}

}  // namespace rt
