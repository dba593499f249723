/*
 * Keeps INI text as a vector of lines and answers lookups through a lazily built index of the
 * first section of each case-folded name and the first key of each name in it. find re-parses the
 * indexed line for its value, and the typed readers convert that text. Each writer validates its
 * input, takes positions from the index, then drops the index before changing lines_, so the next
 * lookup rebuilds it. Lines never indexed, such as duplicates, comments and unreadable text, stay
 * as they are and come back out of text().
 */
#include "platform/runtime/ini_document.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace rt {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A trimmed line starting with "[" is a header; the name runs to the first "]" or, without one, to
// the line's end, so "[ a " and "[a] x" both name "a".
std::optional<std::string_view> header_name(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return trim(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;  // as written, untrimmed
};

// The split is at the first "=" of the line, so a key never holds "=" but a value may; headers,
// comments and lines with an empty key give nothing.
std::optional<KeyLine> key_line(std::string_view line) {
    const std::string_view content = trim(line);
    if (content.empty() || content.front() == '[' || content.front() == ';') return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, line.substr(eq + 1)};
}

// Trims, drops one pair of matching enclosing quotes, then cuts to ini_max_value_length
// characters; a lone quote character stays, since stripping needs a size of at least two.
std::string profile_value(std::string_view raw) {
    std::string_view value = trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, code_point_prefix(value, ini_max_value_length)));
}

bool has_line_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void check_section_name(std::string_view section) {
    if (trim(section).empty() || has_line_break(section) || section.find(']') != std::string_view::npos)
        throw EIniError("Invalid INI section name \"" + std::string(section) + "\"");
}

void check_key_name(std::string_view key) {
    const std::string_view name = trim(key);
    if (name.empty() || name.front() == '[' || name.front() == ';' || has_line_break(key) ||
        key.find('=') != std::string_view::npos)
        throw EIniError("Invalid INI key name \"" + std::string(key) + "\"");
}

void check_value(std::string_view key, std::string_view value) {
    if (has_line_break(value)) throw EIniError("The INI value of \"" + std::string(key) + "\" holds a line break");
}

// An optional sign, then "$" or "0x" in either case, so "-$10" and "0X1f" both count; only the
// prefix is looked at.
bool is_hexadecimal(std::string_view text) {
    text = trim(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() && (text.front() == '$' || (text.size() > 1 && text[0] == '0' && (text[1] | 0x20) == 'x'));
}

}  // namespace

struct IniDocument::Index {
    struct Section {
        Range range;
        std::unordered_map<std::string, std::size_t> keys;  // case_key of the name -> line of its first key
    };
    std::unordered_map<std::string, Section> sections;  // case_key of the name -> its first section
};

const IniDocument::Index& IniDocument::IndexCache::get(const std::vector<std::string>& lines) const {
    if (index_) return *index_;
    auto index = std::make_shared<Index>();
    // This pointer into the unordered_map stays valid across later insertions, since rehashing
    // does not move its elements.
    Index::Section* open = nullptr;  // the section being read, when it is the first of its name
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = header_name(lines[i])) {
            // Any header, even a duplicate, ends the open section; a section with no later header
            // runs to the last line.
            if (open) open->range.end = i;
            auto [section, first] = index->sections.try_emplace(case_key(*name));
            open = first ? &section->second : nullptr;
            if (open) open->range = Range{i, lines.size()};
        } else if (open) {
            // try_emplace keeps the first line of each key, so later duplicates in the section are
            // skipped.
            if (const auto entry = key_line(lines[i])) open->keys.try_emplace(case_key(entry->key), i);
        }
    }
    index_ = std::move(index);
    return *index_;
}

// The break style comes from the first break: CR LF, or a lone CR or LF. Text without any break
// keeps the CR LF default and the final break.
IniDocument::IniDocument(std::string_view text) : lines_(split_lines(text)) {
    const std::size_t first_break = text.find_first_of("\r\n");
    if (first_break != std::string_view::npos) {
        line_break_ = text.substr(first_break, 2) == "\r\n" ? "\r\n" : std::string(1, text[first_break]);
        final_line_break_ = text.back() == '\r' || text.back() == '\n';
    }
}

std::string IniDocument::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        // A break follows every line but the last, which gets one only when the source ended with
        // a break.
        if (i + 1 < lines_.size() || final_line_break_) out += line_break_;
    }
    return out;
}

std::optional<IniDocument::Range> IniDocument::find_section(std::string_view section) const {
    const Index& index = index_.get(lines_);
    const auto found = index.sections.find(case_key(trim(section)));
    if (found == index.sections.end()) return std::nullopt;
    return found->second.range;
}

std::optional<std::size_t> IniDocument::find_key(std::string_view section, std::string_view key) const {
    const Index& index = index_.get(lines_);
    const auto found = index.sections.find(case_key(trim(section)));
    if (found == index.sections.end()) return std::nullopt;
    const auto line = found->second.keys.find(case_key(trim(key)));
    if (line == found->second.keys.end()) return std::nullopt;
    return line->second;
}

std::optional<std::string> IniDocument::find(std::string_view section, std::string_view key) const {
    const auto line = find_key(section, key);
    if (!line) return std::nullopt;
    // The index holds only lines that key_line accepted and is dropped by every edit, so this line
    // still parses as a key.
    return profile_value(key_line(lines_[*line])->value);
}

bool IniDocument::section_exists(std::string_view section) const { return find_section(section).has_value(); }

std::string IniDocument::read_string(std::string_view section, std::string_view key,
                                     std::string_view default_value) const {
    auto value = find(section, key);
    return value ? std::move(*value) : std::string(default_value);
}

std::int32_t IniDocument::read_integer(std::string_view section, std::string_view key,
                                       std::int32_t default_value) const {
    const auto text = find(section, key);
    std::int64_t value;
    if (!text || !try_str_to_int(*text, value)) return default_value;
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(value);
    // A hexadecimal value within 32 unsigned bits wraps to its signed pattern: "$FFFFFFFF" is
    // 4294967295, then -1; the decimal "4294967295" gives the default instead.
    if (is_hexadecimal(*text) && value > 0 && value <= 0xFFFFFFFF)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return default_value;
}

bool IniDocument::read_bool(std::string_view section, std::string_view key, bool default_value) const {
    // The default goes in as 1 or 0, so an unreadable value gives it back unchanged; "2" reads as
    // true.
    return read_integer(section, key, default_value ? 1 : 0) != 0;
}

double IniDocument::read_float(std::string_view section, std::string_view key, double default_value,
                               std::string_view decimal_separator) const {
    const auto text = find(section, key);
    double value;
    if (!text || !try_str_to_float(*text, value, decimal_separator)) return default_value;
    return value;
}

std::vector<std::string> IniDocument::sections() const {
    const Index& index = index_.get(lines_);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = header_name(lines_[i]);
        // A name is taken only at the header line the index kept, so duplicates appear once,
        // spelled as first written.
        if (name && index.sections.at(case_key(*name)).range.header == i) names.emplace_back(*name);
    }
    return names;
}

std::size_t IniDocument::line_number(std::string_view section, std::string_view key) const {
    const auto line = find_key(section, key);
    return line ? *line + 1 : 0;
}

std::vector<std::size_t> IniDocument::unreadable_lines() const {
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view content = trim(lines_[i]);
        // Trimmed content starting with "[" counts as a header even without "]"; a line such as
        // "=5", with no key, is reported.
        if (content.empty() || content.front() == ';' || header_name(content) || key_line(lines_[i])) continue;
        numbers.push_back(i + 1);
    }
    return numbers;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    const Index& index = index_.get(lines_);
    const auto found = index.sections.find(case_key(trim(section)));
    if (found == index.sections.end()) return names;
    const Index::Section& first = found->second;
    for (std::size_t i = first.range.header + 1; i < first.range.end; ++i) {
        const auto entry = key_line(lines_[i]);
        // Only the first section of the name is walked, and a key is listed only at its indexed
        // line, so duplicate keys appear once.
        if (entry && first.keys.at(case_key(entry->key)) == i) names.emplace_back(entry->key);
    }
    return names;
}

std::string ini_value_text(std::string_view value) {
    // A value with a leading blank, or 'x' in single quotes, is wrapped in double quotes; reading
    // trims and strips that one pair, giving it back. An empty value stays empty.
    const bool loses_blanks = !value.empty() && (trim(value).size() != value.size());
    const bool loses_quotes =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (!loses_blanks && !loses_quotes) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

void IniDocument::write_string(std::string_view section, std::string_view key, std::string_view value_read_back) {
    // All checks run before any change, so a rejected write leaves the document untouched.
    check_section_name(section);
    check_key_name(key);
    check_value(key, value_read_back);
    const std::string value = ini_value_text(value_read_back);
    // Both positions come from the index before it is dropped; they stay valid because no line has
    // changed yet.
    const auto range = find_section(section);
    const auto line = find_key(section, key);
    index_.drop();
    if (!range) {
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + std::string(value));
        return;
    }
    if (line) {
        // Keep the line's own spelling and spacing up to the value.
        std::string& text = lines_[*line];
        // With only blanks after "=", find_first_not_of gives npos and the value goes after those
        // blanks.
        const std::size_t start = std::min(text.find_first_not_of(" \t", text.find('=') + 1), text.size());
        text.replace(start, std::string::npos, value);
        return;
    }
    std::size_t position = range->end;
    while (position > range->header + 1 && trim(lines_[position - 1]).empty()) --position;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), std::string(key) + "=" + std::string(value));
}

void IniDocument::write_integer(std::string_view section, std::string_view key, std::int64_t value) {
    write_string(section, key, int_to_str(value));
}

void IniDocument::write_bool(std::string_view section, std::string_view key, bool value) {
    write_string(section, key, value ? "1" : "0");
}

void IniDocument::write_float(std::string_view section, std::string_view key, double value,
                              std::string_view decimal_separator) {
    // A copy, so only this write uses the given separator and the shared settings are left as they
    // are.
    FormatSettings settings = current_format_settings();
    settings.decimal_separator = decimal_separator;
    write_string(section, key, float_to_str(value, settings));
}

void IniDocument::delete_key(std::string_view section, std::string_view key) {
    const auto range = find_section(section);
    if (!range) return;
    index_.drop();
    // Only the first section of the name is searched; end shrinks with each erased line, keeping
    // the loop inside that section as later lines shift.
    std::size_t end = range->end;
    const std::string_view wanted = trim(key);
    for (std::size_t i = range->header + 1; i < end;) {
        const auto entry = key_line(lines_[i]);
        if (entry && equal_ignoring_case(entry->key, wanted)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
        } else {
            ++i;
        }
    }
}

void IniDocument::erase_section(std::string_view section) {
    // Each pass erases the first section of that name, from its header to the next header, and
    // drops the index, so later duplicates become first and go too; lines before any header stay.
    while (const auto range = find_section(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        index_.drop();
    }
}

}  // namespace rt
