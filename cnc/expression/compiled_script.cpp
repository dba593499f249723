/*
 * Works out, for a 1-based script position, what the interpreter's scan meets next and memoizes
 * it. scan and keyword_at give the Segment up to the next brace or keyword, and clause finds THEN
 * or DO and prepares the condition as a logic() formula. statement trims and prepares the pending
 * statement text, and call resolves an EXEC name against the procedures, which are collected once
 * on first use. follow_decimal_separator must run before these lookups so that prepared formulas
 * match the current separator.
 */
#include "cnc/expression/compiled_script.h"

#include <string_view>

#include "platform/runtime/format_settings.h"

namespace {

// Bytes 0 to 13 count as control, which covers tab, line feed and carriage return.
bool is_control(char c) { return static_cast<unsigned char>(c) <= 13; }
bool is_blank_or_control(char c) { return is_control(c) || c == ' '; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_start(char c) { return is_letter(c) || c == '_'; }
bool is_name_char(char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; }
// Keywords and procedure names are ASCII.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Follower of EXIT, BREAK, CONTINUE and BEEP.
bool ends_statement_word(char c) { return is_blank_or_control(c) || c == ';' || c == '{' || c == '}'; }

// Quoted texts and /* */ comments, which a scan for brackets and keywords passes over. A
// comment is opaque: quotes inside it do not count.
struct TQuotedText {
    // An open comment takes precedence over both quote kinds, and each quote kind is ignored while
    // the other one is open.
    bool quotes = false, apostrophes = false, comment = false;

    // Whether c opens, closes or lies in a quoted text or comment.
    bool passes(char before, char c, char after) {
        if (comment) {
            if (c == '/' && before == '*') comment = false;
            return true;
        }
        if (c == '"' && !apostrophes) {
            quotes = !quotes;
            return true;
        }
        if (c == '\'' && !quotes) {
            apostrophes = !apostrophes;
            return true;
        }
        if (quotes || apostrophes) return true;
        // A comment opens only outside quotes, and its '/' already counts as passed.
        if (c == '/' && after == '*') {
            comment = true;
            return true;
        }
        return false;
    }
};

// Every byte up to and including the blank is stripped from both ends, so control characters go as
// well.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

CompiledScript::CompiledScript(std::string text) : text_(std::move(text)) {}

// The word must be given in upper case, and at() gives '\0' past the end, so a match never reads
// beyond the text.
bool CompiledScript::matches(int position, const char* word) const {
    for (int i = 0; word[i]; ++i)
        if (upper(at(position + i)) != word[i]) return false;
    return true;
}

// Only clauses and statements hold prepared formulas, so only they are dropped; segments and calls
// stay valid across a separator change.
void CompiledScript::follow_decimal_separator() {
    const std::string& separator = rt::current_format_settings().decimal_separator;
    if (separator == separator_) return;
    clauses_.clear();
    statements_.clear();
    separator_ = separator;
}

// One character at a time, as the scan of a run: blanks and ";" are skipped, quotes and
// comments passed over, and outside them every character either opens a brace, ends the
// stretch, or (in a skipped block) moves the pending statement past itself.
CompiledScript::Segment CompiledScript::scan(int position, bool running) const {
    Segment segment;
    bool quotes = false, apostrophes = false, comment = false;
    const int end = length();
    for (int p = position; p <= end; ++p) {
        const char c = at(p);
        // Blanks and ';' are skipped before the comment check, so they never end or open a
        // comment.
        if (is_blank_or_control(c) || c == ';') continue;
        if (comment) {
            if (c == '/' && at(p - 1) == '*') {
                comment = false;
                segment.start = p + 1;  // statement text before the comment is dropped
            }
            continue;
        }
        if (c == '"' && !apostrophes) {
            quotes = !quotes;
            continue;
        }
        if (c == '\'' && !quotes) {
            apostrophes = !apostrophes;
            continue;
        }
        if (quotes || apostrophes) continue;
        if (c == '/' && at(p + 1) == '*') {
            comment = true;
            continue;
        }
        if (c == '{') {
            ++segment.opened;
            continue;
        }
        // A closing brace ends the stretch whether the block runs or is skipped.
        if (c == '}') {
            segment.stop_at = p;
            segment.stop = Stop::close_brace;
            return segment;
        }
        // Only a running block looks for keywords; in a skipped block every other character moves
        // the pending start past itself.
        if (running) {
            const Stop keyword = keyword_at(p);
            if (keyword != Stop::end) {
                segment.stop_at = p;
                segment.stop = keyword;
                return segment;
            }
            continue;
        }
        segment.start = p + 1;  // nothing accumulates in a skipped block
    }
    // Reaching the end reports length() + 1 as the stop position.
    segment.stop_at = end + 1;
    segment.stop = Stop::end;
    return segment;
}

// Keywords are found at any character, also inside a longer word; Stop::end when none stands here.
CompiledScript::Stop CompiledScript::keyword_at(int p) const {
    // follower4 is the character right after a four-letter keyword.
    const char c = upper(at(p));
    const char follower4 = at(p + 4);
    if (c == 'I' && matches(p, "IF ")) return Stop::if_;
    if (c == 'W' && matches(p, "WHILE ")) return Stop::while_;
    if (c == 'E') {
        if (matches(p, "ELSE") && (is_blank_or_control(follower4) || follower4 == '{')) return Stop::else_;
        if (matches(p, "EXEC ")) return Stop::exec;
        if (matches(p, "EXIT") && ends_statement_word(follower4)) return Stop::exit;
        if (matches(p, "END.") && (is_blank_or_control(follower4) || follower4 == ';')) return Stop::end_dot;
    }
    if (c == 'B') {
        // The second letter tells BEEP from BREAK; BREAK has five letters, so its follower is at p
        // + 5.
        if (upper(at(p + 1)) == 'E') {
            if (matches(p, "BEEP") && ends_statement_word(follower4)) return Stop::beep;
        } else if (matches(p, "BREAK") && ends_statement_word(at(p + 5))) {
            return Stop::break_;
        }
    }
    if (c == 'C' && matches(p, "CONTINUE") && ends_statement_word(at(p + 8))) return Stop::continue_;
    return Stop::end;
}

// The procedures are collected once and then returned from the cache, errors included.
const CompiledScript::Procedures& CompiledScript::procedures() {
    if (!procedures_found_) {
        procedures_ = collect_procedures();
        procedures_found_ = true;
    }
    return procedures_;
}

CompiledScript::Procedures CompiledScript::collect_procedures() const {
    Procedures result;
    auto fail = [&](std::string text, int position) {
        result.ok = false;
        result.error = std::move(text);
        result.error_position = position;
    };
    const int end = length();
    int count = 0;
    TQuotedText quoted;
    for (int i = 1; i <= end; ++i) {
        const char c = at(i);
        // Blanks are not skipped here, unlike control characters and ';', so the "PROCEDURE " test
        // still sees its trailing blank.
        if (is_control(c) || c == ';') continue;
        if (quoted.passes(at(i - 1), c, at(i + 1))) continue;
        if (c == '{') ++count;
        // A '}' with no '{' before it fails at once; later text is not examined.
        if (c == '}' && --count < 0) {
            fail("Invalid syntax: count of angle brackets, from " + std::to_string(i), i);
            return result;
        }
        // "PROCEDURE " is ten characters, so the name search starts at i + 10.
        if (upper(c) == 'P' && matches(i, "PROCEDURE ")) {
            int j = i + 10;
            while (j <= end && is_blank_or_control(at(j))) ++j;
            if (!is_name_start(at(j))) {
                fail("Invalid first character in procedure name (" + std::string(1, at(j)) + ") from " + std::to_string(j), j);
                // The scan resumes at the offending character; the error is kept, but the loop
                // goes on.
                i = j - 1;
                continue;
            }
            const int name_start = j;
            while (is_name_char(at(j))) ++j;
            // Positions are 1-based, so name_start - 1 is the byte index.
            std::string name = text_.substr(static_cast<std::size_t>(name_start - 1), static_cast<std::size_t>(j - name_start));
            for (char& ch : name) ch = upper(ch);
            while (j <= end && is_blank_or_control(at(j))) ++j;
            // A name without a following '{' records an error but is still stored.
            if (at(j) != '{') fail("Invalid procedure definitions from " + std::to_string(end), end);
            result.found.emplace_back(std::move(name), j - 1);
            i = j - 1;  // the "{" is counted next
        }
    }
    // Braces left open at the end fail with the text's length as the position.
    if (count != 0) fail("Invalid syntax: count of angle brackets, from " + std::to_string(end), end);
    return result;
}

// The first letter of the keyword is the key, so a THEN and a DO searched from the same position
// are memoized apart.
const CompiledScript::Clause& CompiledScript::clause(int from, const char* keyword) {
    if (const Clause* found = clauses_.find(from, keyword[0])) return *found;
    Clause c = find_keyword(from, keyword);
    // A test formula is prepared only for a clause that was found.
    if (c.ok) c.test = prepare_formula("logic(" + c.condition + ")");
    return clauses_.add(from, keyword[0], std::move(c));
}

CompiledScript::Clause CompiledScript::find_keyword(int from, const char* keyword) const {
    Clause result;
    const int end = length();
    const int n = static_cast<int>(std::char_traits<char>::length(keyword));
    auto fail = [&](std::string text, int position) {
        result.error = std::move(text);
        result.error_position = position;
        return result;
    };
    auto lack = [&] {
        return fail("Incorrect syntax: lack \"" + std::string(keyword) + "\" key word from " + std::to_string(from), from);
    };
    // A text that is shorter from `from` than the keyword itself cannot hold it.
    if (end - from + 1 < n) return lack();
    TQuotedText quoted;
    for (int i = from; i <= end; ++i) {
        const char c = at(i);
        if (is_control(c)) continue;
        if (quoted.passes(at(i - 1), c, at(i + 1))) continue;
        // A condition cannot contain ';', '{' or '}' outside quotes, so meeting one first is a
        // syntax error.
        if (c == ';' || c == '{' || c == '}') return fail("Syntax error from " + std::to_string(i), i);
        const char before = at(i - 1), after = at(i + n);
        // The keyword must stand after a blank, ')' or ';' and before a blank or '{'; for example,
        // "(a>1)THEN{" matches.
        if (matches(i, keyword) && (is_blank_or_control(before) || before == ')' || before == ';') &&
            (is_blank_or_control(after) || after == '{')) {
            int j = i + n;
            while (j <= end && is_blank_or_control(at(j))) ++j;
            if (at(j) != '{')
                return fail("Incorrect syntax:" + std::string(keyword) + " lack \"{\" form " + std::to_string(j), j);
            result.ok = true;
            // The condition spans from `from` to just before the keyword, and the clause resumes
            // right after the keyword.
            result.condition = trimmed(std::string_view(text_).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(i - from)));
            result.position = i + n;
            return result;
        }
    }
    return lack();
}

const CompiledScript::Statement& CompiledScript::statement(int start, int end) {
    // The memo is keyed first by the end position, then by the start.
    if (const Statement* found = statements_.find(end, start)) return *found;
    Statement s;
    // When start is not before end, the statement stays empty and does not run.
    if (start < end) {
        std::string_view text = trimmed(std::string_view(text_).substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start)));
        // Leading ';' and '{' are stripped too, so "{;x:=1" runs as "x:=1".
        while (!text.empty() && (static_cast<unsigned char>(text.front()) <= ' ' || text.front() == ';' || text.front() == '{'))
            text.remove_prefix(1);
        if (!text.empty() && text != ";") {
            s.runs = true;
            s.text = text;
            s.formula = prepare_formula(s.text);
        }
    }
    return statements_.add(end, start, std::move(s));
}

const CompiledScript::Call& CompiledScript::call(int position) {
    if (const Call* found = calls_.find(position, 0)) return *found;
    Call c;
    const int end = length();
    // position + 5 skips "EXEC ".
    int i = position + 5;
    while (i <= end && is_blank_or_control(at(i))) ++i;
    const int name_start = i;
    while (is_name_char(at(i))) ++i;
    c.name_end = i;
    std::string name = text_.substr(static_cast<std::size_t>(name_start - 1), static_cast<std::size_t>(i - name_start));
    for (char& ch : name) ch = upper(ch);
    // target stays -1 when the name is empty, starts with a digit or matches no procedure.
    if (!name.empty() && is_name_start(name[0])) {
        for (const auto& [procedure, stored] : procedures().found) {
            if (procedure == name) {
                c.target = stored;
                break;
            }
        }
    }
    return calls_.add(position, 0, c);
}
