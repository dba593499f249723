#pragma once
// A script compiled for the interpreter. The interpreter's scan is a walk over characters whose
// only state between braces and keywords is the position, so what it meets from a position
// depends on the text alone: the next closing brace or keyword, the braces opened on the way
// and where the pending statement then starts. The compiled script works that out once per
// position the run resumes at, finds each THEN and DO once, and parses each statement and
// condition once, so a loop pays for its text on its first pass only.
//
// Positions are 1-based, as the interpreter's messages give them.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cnc/expression/calcul.h"

class CompiledScript {
public:
    explicit CompiledScript(std::string text);

    const std::string& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }
    char at(int position) const {
        return position >= 1 && position <= length() ? text_[static_cast<std::size_t>(position - 1)] : '\0';
    }
    // The text at position reads `word` (upper case) without regard to ASCII case.
    bool matches(int position, const char* word) const;

    // What ends a stretch of the scan.
    enum class Stop : std::uint8_t { end, close_brace, if_, while_, else_, exec, exit, end_dot, beep, break_, continue_ };
    struct Segment {
        int stop_at = 0;    // position of the brace or keyword; length() + 1 at the end of the text
        int opened = 0;     // "{" passed on the way
        int start = 0;      // where the pending statement starts afterwards; 0: where it started
        Stop stop = Stop::end;
    };
    // The scan from position, outside quotes and comments, while the top block runs (keywords
    // count) or is skipped.
    const Segment& segment(int position, bool running) {
        if (const Segment* found = segments_.find(position, running)) return *found;
        return segments_.add(position, running, scan(position, running));
    }

    // The procedures, found before a run so that EXEC may call one defined after END.
    struct Procedures {
        bool ok = true;
        std::string error;  // the last error found
        int error_position = 0;
        std::vector<std::pair<std::string, int>> found;  // NAME (upper case), position of its "{" minus 1
    };
    const Procedures& procedures();

    // The text from `from` up to THEN or DO (FindKeyword): the condition, and the position after
    // the keyword; or the syntax error.
    struct Clause {
        bool ok = false;
        int position = 0;
        std::string condition;  // surrounding blanks removed
        std::string error;
        int error_position = 0;
        PreparedFormula test;  // "logic(" + condition + ")"
    };
    const Clause& clause(int from, const char* keyword);

    // The statement text between the pending start and the position (RunPendingStatement):
    // `runs` is false when nothing but blanks, ";" and "{" stand there.
    struct Statement {
        bool runs = false;
        std::string text;
        PreparedFormula formula;
    };
    const Statement& statement(int start, int end);

    // The procedure an EXEC at position calls: its stored position, -1 when the name is not
    // one; name_end is the position right after the name.
    struct Call {
        int name_end = 0;
        int target = -1;
    };
    const Call& call(int position);

    // Parsed formulas follow the decimal separator: a change of it drops them, and with them
    // every clause and statement given out before.
    void follow_decimal_separator();

private:
    Segment scan(int position, bool running) const;
    Stop keyword_at(int position) const;
    Procedures collect_procedures() const;
    Clause find_keyword(int from, const char* keyword) const;

    // What was worked out for a position of the text and a second key, found again without
    // hashing. A reference to a value stays valid until clear, so a loop may keep it.
    template <class T>
    class PositionMemo {
    public:
        T* find(int position, int key) {
            const auto p = static_cast<std::size_t>(position);
            for (int i = p < first_.size() ? first_[p] : -1; i >= 0; i = entries_[static_cast<std::size_t>(i)].next)
                if (entries_[static_cast<std::size_t>(i)].key == key) return &entries_[static_cast<std::size_t>(i)].value;
            return nullptr;
        }
        T& add(int position, int key, T value) {
            const auto p = static_cast<std::size_t>(position);
            if (p >= first_.size()) first_.resize(p + 1, -1);
            entries_.push_back(Entry{key, first_[p], std::move(value)});
            first_[p] = static_cast<int>(entries_.size() - 1);
            return entries_.back().value;
        }
        void clear() {
            first_.clear();
            entries_.clear();
        }

    private:
        struct Entry {
            int key;
            int next;  // the position's previous entry, -1 for none
            T value;
        };
        std::vector<int> first_;  // by position: the latest entry, -1 for none
        std::deque<Entry> entries_;
    };

    std::string text_;
    PositionMemo<Segment> segments_;  // key: running
    bool procedures_found_ = false;
    Procedures procedures_;
    PositionMemo<Clause> clauses_;        // at the position the search starts; key: the keyword's first letter
    PositionMemo<Statement> statements_;  // at the end position; key: the start
    PositionMemo<Call> calls_;
    std::string separator_;  // the decimal separator the formulas were parsed under
};
