/*
 * Splits a formula into tokens, one per NextLexeme call, and records only the first error in the
 * ParsedFormula it was given. Each scanner leaves pos_ on the last character of its token, and
 * NextLexeme then steps one past it. Numbers are read from a copy of the formula in which the
 * first decimal separator is turned into ".", so their positions match the formula's. Names are
 * matched against a case-blind table of function and operator words. A name followed by ":="
 * carries the expression text of the assignment. Curlex and PrevLex keep the codes of the last two
 * tokens, and the sign rule for "-" reads Curlex.
 */
#include "cnc/expression/calc_lexer.h"

#include <algorithm>
#include <utility>

namespace {

// Letters are ASCII only, so a name cannot begin with a non-ASCII character unless it is quoted.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_char(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '.'; }
// Bytes 0 to 13, the blank and both braces are passed over between tokens, so braces have no
// meaning in a formula.
bool is_skipped(char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 13 || c == ' ' || c == '{' || c == '}';
}

// One entry of the lookup table: the lower-case spelling and the token code it becomes.
struct Word {
    std::string_view name;
    int code;
};

// Function names include their "(" so that a name followed by a blank is never a call.
constexpr Word kWords[] = {
    {"cos(", cc_cos},
    {"sin(", cc_sin},
    {"tg(", cc_tg},
    {"ctg(", cc_ctg},
    {"abs(", cc_abs},
    {"sign(", cc_sign},
    {"sqrt(", cc_sqrt},
    {"ln(", cc_ln},
    {"exp(", cc_exp},
    {"arcsin(", cc_arcsin},
    {"arccos(", cc_arccos},
    {"arctg(", cc_arctg},
    {"arcctg(", cc_arcctg},
    {"sh(", cc_sh},
    {"ch(", cc_ch},
    {"th(", cc_th},
    {"cth(", cc_cth},
    {"heaviside(", cc_heaviside},
    {"h(", cc_heaviside},
    {"existvar(", cc_existvar},
    {"freevar(", cc_freevar},
    {"lastday(", cc_lastday},
    {"frac(", cc_frac},
    {"trunc(", cc_trunc},
    {"length(", cc_length},
    {"trimleft(", cc_trimleft},
    {"trimright(", cc_trimright},
    {"trim(", cc_trim},
    {"eval(", cc_eval},
    {"char(", cc_char},
    {"ascii(", cc_ascii},
    {"upper(", cc_upper},
    {"lower(", cc_lower},
    {"not(", cc_not},
    {"weekday(", cc_weekday},
    {"month(", cc_month},
    {"year(", cc_year},
    {"day(", cc_day},
    {"hour(", cc_hour},
    {"minute(", cc_minute},
    {"sec(", cc_sec},
    {"strtostamp(", cc_strtostamp},
    {"stamptodatestr(", cc_stamptodatestr},
    {"stamptotimestr(", cc_stamptotimestr},
    {"stamptostr(", cc_stamptostr},
    {"copy(", cc_copy},
    {"copyto(", cc_copyto},
    {"pos(", cc_pos},
    {"delete(", cc_delete},
    {"replace(", cc_replace},
    {"maxval(", cc_maxval},
    {"minval(", cc_minval},
    {"sumval(", cc_sumval},
    {"avgval(", cc_avgval},
    {"iff(", cc_iff},
    {"insert(", cc_insert},
    {"numbase(", cc_numbase},
    {"basenum(", cc_basenum},
    {"string(", cc_string_fn},
    {"numeric(", cc_numeric},
    {"logic(", cc_logic},
    // The word operators: only names longer than one letter are looked up at all.
    {"and", cc_and},
    {"div", cc_int_div},
    {"in", cc_in},
    {"like", cc_like},
    {"mod", cc_mod},
    {"or", cc_or},
    {"wildcard", cc_wildcard},
};

}  // namespace

// Keeps only the first error; an empty message is stored as "invalid formule".
void record_parse_error(ParsedFormula& out, const std::string& text) {
    if (out.has_error) return;
    out.has_error = true;
    out.error = text.empty() ? "invalid formule" : text;
}

// numbers_ views the formula itself unless a one-byte separator other than "." occurs in it. Only
// its first occurrence is replaced: with "," as the separator, "1,5+2,5" is read for numbers as
// "1.5+2,5".
CalcLexer::CalcLexer(std::string_view formula, std::string_view decimal_separator, ParsedFormula& out)
    : formula_(formula), numbers_(formula), out_(out) {
    // Only a one-byte separator can stand in for "." without moving the positions.
    if (decimal_separator.size() == 1 && decimal_separator[0] != '.') {
        auto at = formula.find(decimal_separator[0]);
        if (at != std::string_view::npos) {
            number_copy_.assign(formula);
            number_copy_[at] = '.';
            numbers_ = number_copy_;
        }
    }
}

void CalcLexer::SetError(const std::string& text) { record_parse_error(out_, text); }

// Clears the token and skips blanks, then picks a scanner by the first character. A character that
// matches no case, such as "#", leaves the code cc_end while pos_ still moves past it.
int CalcLexer::NextLexeme(CalcToken& token) {
    token.code = cc_end;
    token.text.clear();
    token.is_assignment = false;
    token.quoted_name = false;
    while (pos_ < formula_.size() && is_skipped(formula_[pos_])) ++pos_;
    if (pos_ >= formula_.size()) return cc_end;

    int code = cc_end;
    const char c = formula_[pos_];
    switch (c) {
    case '(': code = cc_open; break;
    case ')': code = cc_close; break;
    case '+': code = cc_plus; break;
    case '*': code = cc_mul; break;
    case '/': code = cc_div; break;
    case '^': code = cc_power; break;
    case '=': code = cc_eq; break;
    case ',': code = cc_comma; break;
    case ';': code = cc_semicolon; break;
    case '-':
        // A sign directly before a digit at the start or after "(" belongs to the number.
        if (is_digit(at(pos_ + 1)) && (Curlex == cc_end || Curlex == cc_open)) {
            ++pos_;
            ScanNumber(token.text);
            token.text.insert(token.text.begin(), '-');
            code = cc_number;
        } else {
            code = cc_minus;
        }
        break;
    case '<':
        if (at(pos_ + 1) == '=') {
            code = cc_le;
            ++pos_;
        } else if (at(pos_ + 1) == '>') {
            code = cc_ne;
            ++pos_;
        } else {
            code = cc_lt;
        }
        break;
    case '>':
        if (at(pos_ + 1) == '=') {
            code = cc_ge;
            ++pos_;
        } else {
            code = cc_gt;
        }
        break;
    case '|':
        code = cc_concat;
        // Both "|" and "||" mean concatenation.
        if (at(pos_ + 1) == '|') ++pos_;
        break;
    case '"':
        ScanString(token.text);
        code = cc_string;
        break;
    case '[':
        ScanSet(token.text);
        // The set keeps its brackets and travels as a name token.
        code = cc_name;
        break;
    case '\'':
        ScanQuotedName(token);
        code = cc_name;
        break;
    default:
        if (is_digit(c)) {
            ScanNumber(token.text);
            code = cc_number;
        } else if (is_letter(c) || c == '_') {
            ScanName(token);
            code = cc_name;
        }
        break;
    }
    token.code = code;
    // Quoted names are never words, and one-letter names such as "x" are never looked up; "h("
    // still is, since its text has two characters.
    if (code == cc_name && token.text.size() > 1 && !token.quoted_name) RecogniseWord(token);
    ++pos_;
    PrevLex = Curlex;
    Curlex = token.code;
    return token.code;
}

// Accepts digits, an optional "." that must be followed by a digit, and an optional exponent with
// an optional sign that must also be followed by a digit. "1." and "2e+" record the error, yet the
// text read so far still becomes the token. Because the text is taken from numbers_, a replaced
// separator appears as ".".
void CalcLexer::ScanNumber(std::string& text) {
    const std::string_view s = numbers_;
    auto digit_at = [&](std::size_t i) { return i < s.size() && is_digit(s[i]); };
    std::size_t i = pos_;
    while (digit_at(i)) ++i;
    bool ok = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digit_at(i)) ok = false;
        while (digit_at(i)) ++i;
    }
    if (ok && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digit_at(i)) ok = false;
        while (digit_at(i)) ++i;
    }
    // Only the first error counts; writing the whole formula for every bad number would cost
    // time quadratic in its length.
    if (!ok && !out_.has_error) SetError("Wrong number in " + std::string(formula_));
    text.assign(s.substr(pos_, i - pos_));
    pos_ = i - 1;
}

// A doubled quote stands for one, so "a""b" gives a"b. Without a closing quote the error is set,
// the text keeps what was read, and pos_ moves to the end.
void CalcLexer::ScanString(std::string& text) {
    std::size_t i = pos_ + 1;
    for (;;) {
        if (i >= formula_.size()) {
            SetError("String value end error");
            pos_ = formula_.size() - 1;
            return;
        }
        if (formula_[i] == '"') {
            if (at(i + 1) != '"') break;
            ++i;  // a doubled quote stands for one
        }
        text += formula_[i];
        ++i;
    }
    pos_ = i;
}

// Any character but the apostrophe may stand between the apostrophes; the name is what lies
// between them. Such names reach variables the plain name rules cannot spell.
void CalcLexer::ScanQuotedName(CalcToken& token) {
    token.quoted_name = true;
    auto close = formula_.find('\'', pos_ + 1);
    // An empty '' or an unclosed apostrophe is an error, and the token's text then keeps the
    // apostrophes.
    if (close == std::string_view::npos || close == pos_ + 1) {
        auto end = close == std::string_view::npos ? formula_.size() : close + 1;
        SetError("Invalid varaible name " + std::string(formula_.substr(pos_, end - pos_)));
        token.text.assign(formula_.substr(pos_, end - pos_));
        pos_ = end - 1;
        return;
    }
    token.text.assign(formula_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close;
}

// Name characters are ASCII letters, digits, "_" and ".", so "a.b1" is one name.
void CalcLexer::ScanName(CalcToken& token) {
    std::size_t i = pos_;
    while (i < formula_.size() && is_name_char(formula_[i])) ++i;
    std::string& text = token.text;
    text.assign(formula_.substr(pos_, i - pos_));
    pos_ = i - 1;  // on the last character of the name
    // The "(" is appended to the text but not consumed: pos_ stays on the name's last character,
    // so the next call returns that "(" as cc_open.
    if (at(i) == '(') {
        text += '(';
        return;
    }
    // For "x:=1+2;y" the token text becomes "@@x" and the assignment "1+2", and pos_ ends before
    // the ";", which the next call returns as cc_semicolon.
    if (at(i) == ':' && at(i + 1) == '=') {
        // The expression runs to the first ";" outside a string literal; lexing goes on there.
        std::size_t start = i + 2, j = start;
        bool in_string = false;
        for (; j < formula_.size(); ++j) {
            if (formula_[j] == '"') in_string = !in_string;
            else if (formula_[j] == ';' && !in_string) break;
        }
        token.is_assignment = true;
        token.assignment.assign(formula_.substr(start, j - start));
        text.insert(0, "@@");
        pos_ = j - 1;
    }
}

// The set ends at its first "] ", else at its first "];", else at a "]" that closes the formula.
// The text runs from "[" through "]", and pos_ is set on the character after "]", so NextLexeme's
// step skips that blank or ";" and a ";" is never returned as cc_semicolon. With no end found, the
// rest of the formula becomes the text.
void CalcLexer::ScanSet(std::string& text) {
    auto end = formula_.find("] ", pos_);
    if (end == std::string_view::npos) end = formula_.find("];", pos_);
    if (end == std::string_view::npos && formula_.back() == ']') end = formula_.size() - 1;
    if (end == std::string_view::npos) {
        SetError("Invalid set parameter [..]");
        text.assign(formula_.substr(pos_));
        pos_ = formula_.size() - 1;
        return;
    }
    text.assign(formula_.substr(pos_, end + 1 - pos_));
    pos_ = end + 1;  // the blank or ";" after the set is consumed
}

// Matching ignores ASCII case, so "COS(" gives cc_cos and "AND" gives cc_and, found by scanning
// the table in order. A plain name not in the table stays cc_name, while an unknown name ending in
// "(" records "Invalid function foo(...)".
void CalcLexer::RecogniseWord(CalcToken& token) {
    std::string lower = token.text;
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    for (const Word& w : kWords) {
        if (w.name == lower) {
            token.code = w.code;
            return;
        }
    }
    if (lower.back() == '(') SetError("Invalid function " + token.text + "...)");
}
