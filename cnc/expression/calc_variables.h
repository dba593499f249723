#pragma once
// The calculator's variables: lines "name=value" in their order. Names match without regard
// to case and the first line of a name wins; a hash index over those first lines keeps the
// lookup independent of the number of variables.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cnc/expression/calc_codes.h"

class CalcVariables {
public:
    // How much of a value is looked at to tell its kind; a longer one is a number only in part.
    static constexpr std::size_t kMaxValueCharacters = 65000;

    CalcVariables() = default;
    CalcVariables(const CalcVariables& other);
    CalcVariables& operator=(const CalcVariables& other);

    class Line {
    public:
        std::string name;  // text before the first "="; the whole line when it has none
        bool has_separator = true;  // lines without "=" never match a name
        // How the value reads: a value starting (after blanks) with a double quote is a
        // string without its quotes, an empty value an empty string, anything else a number.
        CalcKind kind = ck_number;
        std::size_t text_begin = 0, text_length = 0;
        // ToNumber of the text, once asked: 0 unknown, 1 read, 2 not a number.
        mutable std::uint8_t number_state = 0;
        mutable double number = 0;

        // The text after "=".
        const std::string& value() const {
            if (unwritten_) write_value();
            return value_;
        }
        std::string_view text() const { return std::string_view(value()).substr(text_begin, text_length); }
        // A computed number whose text is not written yet; raw() is what it is written from.
        bool unwritten() const { return unwritten_; }
        double raw() const { return raw_; }

    private:
        friend class CalcVariables;
        void write_value() const;

        mutable std::string value_;
        mutable bool unwritten_ = false;
        double raw_ = 0;
    };

    // Index of the first line named `name`, -1 when there is none.
    int find(std::string_view name) const;
    const Line& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    std::size_t count() const { return lines_.size(); }
    // Changes whenever a line is added or removed (never for a new value of a line), and is
    // unique across all variable lists: a lookup remembered with it stays valid while it holds.
    std::uint64_t generation() const { return generation_; }
    // Tells the values apart under the current generation: with it, equal pairs mean equal
    // lines and values, so what was computed from them can be reused. Each change takes a count
    // never used before, except one that puts back the line the last change replaced, exactly
    // as it was: that takes the count from before again (a tool size set for one work and then
    // set back leaves what was computed before it valid, however often it goes back and forth).
    std::uint64_t changes() const { return changes_; }

    // Replaces the value of the first line named `name`, or appends a line. `number`, when
    // given, is what the value reads as (saves reading it again).
    void assign(std::string_view name, std::string_view value, const double* number = nullptr);
    // The same for the line at `index`, found with find.
    void assign_at(int index, std::string_view value, const double* number = nullptr) {
        Line& line = lines_[static_cast<std::size_t>(index)];
        // A tool size assigned again before every work is mostly the same value.
        if (line.unwritten_ || line.value_ != value) {
            const bool back = puts_back(index) && !replaced_.unwritten && replaced_.value == value;
            replacing(index, back);
            line.value_.assign(value);  // into the line's own buffer
            line.unwritten_ = false;
        }
        set_value(line, number);
    }
    // The value a computed number `raw` has as text (NumberToStr), which reads as `number`.
    // Loops assign far more often than anything reads the text, so it is written when first read.
    void assign_number(std::string_view name, double raw, double number);
    void assign_number_at(int index, double raw, double number);
    // Removes the first line named `name`; false when there is none.
    bool remove(std::string_view name);
    void clear();

    // All lines, each followed by CR LF; set_text replaces every line (lines split at CR LF,
    // CR or LF).
    std::string text() const;
    void set_text(std::string_view text);

private:
    // The line the last change replaced, as it was, and the counts before and after that change.
    struct Replaced {
        int index = -1;
        std::uint64_t generation = 0, before = 0, after = 0;
        bool unwritten = false;
        double raw = 0;
        std::string value;  // when written
    };

    // Whether the line at `index` is the one the last change replaced, with nothing changed since.
    bool puts_back(int index) const {
        return replaced_.index == index && replaced_.after == changes_ && replaced_.generation == generation_;
    }
    // Before the line at `index` takes another value: `back` when that value is the one it
    // replaced last (the count goes back). Either way the line is kept as replaced (its text
    // moves out: the caller writes the new one or leaves the line unwritten).
    void replacing(int index, bool back);

    static void describe(Line& line);
    // Inline: a loop's assignments come through here.
    static void set_value(Line& line, const double* number) {
        // A value that reads as a number is a number as a whole, unless it is too long to be read whole.
        if (number && line.value_.size() <= kMaxValueCharacters) {
            line.kind = ck_number;
            line.text_begin = 0;
            line.text_length = line.value_.size();
            line.number_state = 1;
            line.number = *number;
            return;
        }
        describe_value(line, number);
    }
    static void describe_value(Line& line, const double* number);
    // Appends a line of that name, its value still to be set.
    Line& append(std::string_view name);
    void rebuild_index();
    void index_line(std::size_t index);
    std::size_t slot_of(std::string_view name, std::uint64_t hash) const;

    std::vector<Line> lines_;
    std::vector<std::uint64_t> hashes_;  // per line: hash of the case-folded name
    std::vector<std::int32_t> table_;    // open addressing: line index + 1, 0 free
    std::uint64_t generation_ = 0;  // an empty list made by the default constructor finds nothing
    std::uint64_t changes_ = 0;
    std::uint64_t counted_ = 0;  // the last count given out
    Replaced replaced_;

    static std::uint64_t next_generation();
};

// Case-insensitive identity of names (simple Unicode case mapping).
std::uint64_t hash_name(std::string_view name);
bool same_name(std::string_view a, std::string_view b);
