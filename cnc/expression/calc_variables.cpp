/*
 * Keeps the variables as ordered name=value lines with a hash index beside them. lines_ and
 * hashes_ run in parallel, and table_ is an open-addressing table of line index + 1 (0 empty)
 * keyed by case-insensitive name; lines without "=" stay out of it, and of duplicate names only
 * the first is found. Adding, removing or reloading lines takes a new generation so cached lookups
 * are redone. A computed number is kept as its double and written as text only when read.
 */
#include "cnc/expression/calc_variables.h"

#include <atomic>
#include <cstring>

#include "cnc/expression/calc_number_text.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Each thread counts in its own range, so generations stay unique without an atomic per list.
std::uint64_t CalcVariables::next_generation() {
    static std::atomic<std::uint64_t> threads{0};
    // Thread k counts up from k * 2^40, so no generation is zero and threads clash only after 2^40
    // generations in one.
    thread_local std::uint64_t counter = (threads.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
    return ++counter;
}

CalcVariables::CalcVariables(const CalcVariables& other)
    : lines_(other.lines_), hashes_(other.hashes_), table_(other.table_), generation_(next_generation()) {}

CalcVariables& CalcVariables::operator=(const CalcVariables& other) {
    if (this != &other) {
        lines_ = other.lines_;
        hashes_ = other.hashes_;
        table_ = other.table_;
        generation_ = next_generation();
    }
    return *this;
}

std::uint64_t hash_name(std::string_view name) {
    // FNV-1a over lowered code points; it must give equal hashes for every pair same_name accepts,
    // or find misses a name written in another case.
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < name.size();) {
        char32_t c;
        if (static_cast<unsigned char>(name[i]) < 0x80) c = static_cast<unsigned char>(ascii_lower(name[i++]));
        else c = rt::to_lower(rt::next_code_point(name, i));
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

bool same_name(std::string_view a, std::string_view b) {
    bool ascii = true;
    if (a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The OR has the top bit when either byte is non-ASCII; such names, and names of
            // different lengths, go to rt::equal_ignoring_case.
            if (static_cast<unsigned char>(a[i] | b[i]) >= 0x80) {
                ascii = false;
                break;
            }
            if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
        }
        if (ascii) return true;
    }
    return rt::equal_ignoring_case(a, b);
}

void CalcVariables::describe(Line& line) {
    line.number_state = 0;
    std::string_view v = line.value_;
    // Text beyond kMaxValueCharacters is ignored, cut at a code-point boundary.
    if (v.size() > kMaxValueCharacters) v = v.substr(0, rt::code_point_prefix(v, kMaxValueCharacters));
    std::size_t first = 0;
    while (first < v.size() && v[first] == ' ') ++first;
    if (v.empty()) {
        line.kind = ck_string;
        line.text_begin = line.text_length = 0;
    } else if (first < v.size() && v[first] == '"') {
        line.kind = ck_string;
        std::size_t end = v.size();
        // A closing quote counts only after the opening one: `  "ab"` gives text_begin 3, length
        // 2; `"ab` keeps the rest; a lone `"` gives length 0.
        if (end > first + 1 && v[end - 1] == '"') --end;
        line.text_begin = first + 1;
        line.text_length = end - line.text_begin;
    } else {
        line.kind = ck_number;
        line.text_begin = 0;
        line.text_length = v.size();
    }
}

std::size_t CalcVariables::slot_of(std::string_view name, std::uint64_t hash) const {
    const std::size_t mask = table_.size() - 1;
    // Linear probing ends at the matching line or the first empty slot, which exists because the
    // table is kept over half empty.
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const std::int32_t entry = table_[s];
        if (entry == 0) return s;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (hashes_[i] == hash && same_name(lines_[i].name, name)) return s;
    }
}

int CalcVariables::find(std::string_view name) const {
    if (table_.empty()) return -1;
    return table_[slot_of(name, hash_name(name))] - 1;
}

void CalcVariables::index_line(std::size_t index) {
    const Line& line = lines_[index];
    if (!line.has_separator) return;
    // With 10 lines in a table of 16, 22 > 16, so it is rebuilt at 32.
    if ((lines_.size() + 1) * 2 > table_.size()) {
        rebuild_index();  // also indexes this line
        return;
    }
    std::size_t s = slot_of(line.name, hashes_[index]);
    if (table_[s] == 0) table_[s] = static_cast<std::int32_t>(index + 1);  // the first line wins
}

void CalcVariables::rebuild_index() {
    std::size_t size = 16;
    while (size < lines_.size() * 2 + 2) size *= 2;
    table_.assign(size, 0);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].has_separator) continue;
        std::size_t s = slot_of(lines_[i].name, hashes_[i]);
        // A name already in the table keeps its earlier line, so find returns the first of
        // duplicates.
        if (table_[s] == 0) table_[s] = static_cast<std::int32_t>(i + 1);
    }
}

CalcVariables::Line& CalcVariables::append(std::string_view name) {
    lines_.emplace_back().name = name;
    hashes_.push_back(hash_name(name));
    // Appending changes the list, so lookups cached under the old generation are redone.
    generation_ = next_generation();
    return lines_.back();
}

void CalcVariables::assign(std::string_view name, std::string_view value, const double* number) {
    const int found = find(name);
    if (found >= 0) {
        assign_at(found, value, number);
        return;
    }
    Line& line = append(name);
    line.value_ = value;
    set_value(line, number);
    index_line(lines_.size() - 1);
}

void CalcVariables::assign_number(std::string_view name, double raw, double number) {
    const int found = find(name);
    if (found >= 0) {
        assign_number_at(found, raw, number);
        return;
    }
    append(name);
    assign_number_at(static_cast<int>(lines_.size() - 1), raw, number);
    index_line(lines_.size() - 1);
}

void CalcVariables::replacing(int index, bool back) {
    Line& line = lines_[static_cast<std::size_t>(index)];
    // A value put back takes its count from before; the line's value now replaced is kept in
    // turn, so that setting it again (a tool size set for each work and set back) takes its
    // count again too.
    const std::uint64_t after = back ? replaced_.before : ++counted_;
    replaced_.index = index;
    replaced_.generation = generation_;
    replaced_.before = changes_;
    replaced_.unwritten = line.unwritten_;
    // The line's text is written over or left unwritten next: its buffer is taken, not copied.
    if (line.unwritten_)
        replaced_.raw = line.raw_;
    else
        replaced_.value.swap(line.value_);
    changes_ = replaced_.after = after;
}

void CalcVariables::assign_number_at(int index, double raw, double number) {
    Line& line = lines_[static_cast<std::size_t>(index)];
    // Nothing is recorded when the line already holds these bits unwritten. When puts_back allows
    // it and the value replaced last had these bits, the count goes back: 5 replaced by 6 (count 7
    // -> 8), then 5 again, returns it to 7.
    if (!line.unwritten_ || std::memcmp(&line.raw_, &raw, sizeof raw) != 0)
        replacing(index, puts_back(index) && replaced_.unwritten &&
                             std::memcmp(&replaced_.raw, &raw, sizeof raw) == 0);
    line.unwritten_ = true;
    line.raw_ = raw;
    line.kind = ck_number;
    line.text_begin = 0;
    line.text_length = std::string::npos;  // the whole text, however long it comes out
    line.number_state = 1;
    line.number = number;
}

void CalcVariables::Line::write_value() const {
    AssignNumberText(value_, raw_);
    unwritten_ = false;
}

void CalcVariables::describe_value(Line& line, const double* number) {
    describe(line);
    // The given number is taken only when the whole value is its text; a quoted or cut value stays
    // unread (number_state 0).
    if (number && line.kind == ck_number && line.text_length == line.value_.size()) {
        line.number_state = 1;
        line.number = *number;
    }
}

bool CalcVariables::remove(std::string_view name) {
    int found = find(name);
    if (found < 0) return false;
    // Erasing shifts every later index, so the index is rebuilt whole.
    lines_.erase(lines_.begin() + found);
    hashes_.erase(hashes_.begin() + found);
    generation_ = next_generation();
    rebuild_index();
    return true;
}

void CalcVariables::clear() {
    lines_.clear();
    hashes_.clear();
    table_.clear();
    generation_ = next_generation();
}

std::string CalcVariables::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.name;
        if (line.has_separator) {
            out += '=';
            out += line.value();
        }
        out += "\r\n";
    }
    return out;
}

void CalcVariables::set_text(std::string_view text) {
    clear();
    for (std::string& raw : rt::split_lines(text)) {
        Line line;
        // Only the first "=" splits, so a value may hold more; a line without one keeps its name
        // but is never indexed.
        auto eq = raw.find('=');
        if (eq == std::string::npos) {
            line.name = std::move(raw);
            line.has_separator = false;
        } else {
            line.name = raw.substr(0, eq);
            line.value_ = raw.substr(eq + 1);
        }
        describe(line);
        hashes_.push_back(hash_name(line.name));
        lines_.push_back(std::move(line));
    }
    // Indexed once, after all lines are in.
    rebuild_index();
}
