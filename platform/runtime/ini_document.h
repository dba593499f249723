#pragma once
// INI text in memory, read and edited with the rules of the platform's
// private-profile functions:
// - section and key names match without regard to case; the first section and
//   the first key of a name win, later ones are kept but never read;
// - a value is the rest of its line after the first "=": no inline comments, no
//   escapes; blanks at both ends are dropped, then one pair of enclosing quotes
//   (both ' or both "), and it is cut at 2047 characters; so a written value that would lose
//   blanks or quotes that way is wrapped in double quotes and reads back as it was written;
// - lines starting with ";" are comments; lines without "=" hold no key;
// - writes change only the line concerned: a new key goes after the last line
//   of its section, a new section to the end; every other line stays as it was.
// Lookups go through an index of the first section of each name and the first key
// of each name in it, made at the first lookup and dropped by every edit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/exception.h"

namespace rt {

// A section, key or value that cannot be written without changing the file's
// structure (a line break, a "=" in a key, a "]" in a section name, an empty name).
class EIniError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr std::size_t ini_max_value_length = 2047;

// The text to store so that reading gives the value back: a value with a blank or TAB at an end,
// or wholly between a pair of quotes, is wrapped in double quotes; any other stays as it is.
std::string ini_value_text(std::string_view value);

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The text with the line break style (and final line break) it was read with; CR LF when new.
    std::string text() const;
    bool empty() const { return lines_.empty(); }
    void clear() {
        lines_.clear();
        index_.drop();
    }

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    bool section_exists(std::string_view section) const;
    bool value_exists(std::string_view section, std::string_view key) const { return find(section, key).has_value(); }

    std::string read_string(std::string_view section, std::string_view key, std::string_view default_value) const;
    // Decimal or "$"/"0x" hexadecimal; a hexadecimal 32-bit pattern wraps ("$FFFFFFFF" is -1);
    // a missing key, other text or a number outside 32 bits gives the default.
    std::int32_t read_integer(std::string_view section, std::string_view key, std::int32_t default_value) const;
    // An integer: 0 is false, any other number true.
    bool read_bool(std::string_view section, std::string_view key, bool default_value) const;
    // A decimal number with the given separator; empty or other text gives the default.
    double read_float(std::string_view section, std::string_view key, double default_value,
                      std::string_view decimal_separator = ".") const;

    // Names as spelled at their first occurrence, in file order, each once.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // For reports that name a line (counted from 1): the line of the key that is read, 0 when
    // there is none; the lines that hold neither a section, a key, a comment nor nothing.
    std::size_t line_number(std::string_view section, std::string_view key) const;
    std::vector<std::size_t> unreadable_lines() const;

    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_integer(std::string_view section, std::string_view key, std::int64_t value);
    void write_bool(std::string_view section, std::string_view key, bool value);  // "1" or "0"
    void write_float(std::string_view section, std::string_view key, double value,
                     std::string_view decimal_separator = ".");
    // Every line of that key in the section is removed, so no later duplicate comes to light.
    void delete_key(std::string_view section, std::string_view key);
    // Every section of that name, with its lines.
    void erase_section(std::string_view section);

private:
    struct Range {
        std::size_t header;  // index of the "[section]" line
        std::size_t end;     // one past the section's last line
    };
    struct Index;
    // Made when first needed; a copy of the document starts without one.
    class IndexCache {
    public:
        IndexCache() = default;
        IndexCache(const IndexCache&) {}
        IndexCache& operator=(const IndexCache&) {
            drop();
            return *this;
        }
        const Index& get(const std::vector<std::string>& lines) const;
        void drop() { index_.reset(); }

    private:
        mutable std::shared_ptr<const Index> index_;
    };

    std::optional<Range> find_section(std::string_view section) const;
    // The line of the first key of that name in the first section of its name.
    std::optional<std::size_t> find_key(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
    IndexCache index_;
    std::string line_break_ = "\r\n";
    bool final_line_break_ = true;
};

}  // namespace rt
