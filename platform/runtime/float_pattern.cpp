/*
 * Formats a double through a pattern of up to three sections. The pattern is split at ";" and each
 * section is read into tokens and a shape: placeholder counts, grouping and exponent. The compiled
 * result is kept in a small per-thread cache. format_float picks the section by the sign and by
 * whether the value rounds to zero. render turns the magnitude into integer digits, decimals and
 * an exponent for that shape. Writer then walks the section's tokens again, placing those digits,
 * separators and literals in pattern order.
 */
#include "platform/runtime/float_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/runtime/decimal_digits.h"
#include "platform/runtime/float_text.h"

namespace rt {
namespace {

using detail::DecimalDigits;

enum class TokenKind { literal, digit, point, comma, exponent };

struct Token {
    TokenKind kind = TokenKind::literal;
    std::string_view text;  // literal text; the placeholder or the exponent letter otherwise
    bool exponent_plus = false;
    int exponent_zeros = 0;
};

// Splits one section into tokens. After the first "." another one is literal text, and after
// the exponent everything is.
class SectionReader {
public:
    explicit SectionReader(std::string_view section) : s_(section) {}

    bool next(Token& t) {
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        t = Token{};
        // Quoted text runs to the matching quote, or to the section end when the quote is not
        // closed. pos_ may then pass the end by one, which the size check above still catches.
        if (c == '"' || c == '\'') {
            std::size_t end = s_.find(c, pos_ + 1);
            if (end == std::string_view::npos) end = s_.size();
            t.text = s_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return true;
        }
        if (!seen_exponent_) {
            if (c == '0' || c == '#') return single(t, TokenKind::digit);
            if (c == '.' && !seen_point_) {
                seen_point_ = true;
                return single(t, TokenKind::point);
            }
            if (c == ',') return single(t, TokenKind::comma);
            // E or e counts as an exponent only when a sign follows it. Otherwise the letter falls
            // through and is written as a literal.
            if ((c == 'E' || c == 'e') && pos_ + 1 < s_.size() && (s_[pos_ + 1] == '+' || s_[pos_ + 1] == '-')) {
                seen_exponent_ = true;
                t.kind = TokenKind::exponent;
                t.text = s_.substr(pos_, 1);
                t.exponent_plus = s_[pos_ + 1] == '+';
                pos_ += 2;
                // The zeros after the sign set the least number of exponent digits, so "E+00"
                // gives exponent_zeros 2.
                while (pos_ < s_.size() && s_[pos_] == '0') {
                    ++t.exponent_zeros;
                    ++pos_;
                }
                return true;
            }
        }
        return single(t, TokenKind::literal);
    }

private:
    bool single(Token& t, TokenKind kind) {
        t.kind = kind;
        t.text = s_.substr(pos_, 1);
        ++pos_;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    bool seen_point_ = false;
    bool seen_exponent_ = false;
};

struct SectionShape {
    int int_placeholders = 0;
    int int_zeros = 0;  // least integer digits: the placeholders from the first "0" on
    int dec_placeholders = 0;
    int dec_zeros = 0;  // least decimals: up to the last "0" after the point
    bool grouping = false;
    bool scientific = false;
};

struct CompiledSection {
    bool present = false;  // false for an empty or missing section
    SectionShape shape;
    std::vector<Token> tokens;  // views into the pattern text the cache keeps
};

// Example "#,##0.0#": there are four integer placeholders, and the first "0" stands at index 3,
// which gives int_zeros 1. The decimals "0#" give dec_placeholders 2 and dec_zeros 1. Commas and
// literals count as no placeholder.
void compile_section(std::string_view section, CompiledSection& out) {
    out = CompiledSection{};
    out.present = !section.empty();
    SectionShape& shape = out.shape;
    SectionReader reader(section);
    Token t;
    bool after_point = false;
    int first_int_zero = -1;
    while (reader.next(t)) {
        out.tokens.push_back(t);
        switch (t.kind) {
        case TokenKind::digit:
            if (after_point) {
                ++shape.dec_placeholders;
                if (t.text[0] == '0') shape.dec_zeros = shape.dec_placeholders;
            } else {
                if (t.text[0] == '0' && first_int_zero < 0) first_int_zero = shape.int_placeholders;
                ++shape.int_placeholders;
            }
            break;
        case TokenKind::point: after_point = true; break;
        case TokenKind::comma: shape.grouping = true; break;
        case TokenKind::exponent: shape.scientific = true; break;
        case TokenKind::literal: break;
        }
    }
    if (first_int_zero >= 0) shape.int_zeros = shape.int_placeholders - first_int_zero;
}

// The digits a section shows, before they are laid out.
struct Rendered {
    std::string integer;   // without grouping
    std::string decimals;  // trailing zeros already dropped down to the least decimals
    int exponent = 0;      // scientific sections only
    bool zero = true;
};

// The digits come from the shortest decimal form, where d.exponent is the number of digits before
// the point. Rounding keeps that many significant digits plus one for each decimal placeholder. So
// 12.5 with "0" keeps 2 digits and gives 13.
Rendered render(double magnitude, const SectionShape& shape) {
    Rendered r;
    DecimalDigits d;
    if (magnitude != 0) d = detail::shortest_digits(magnitude);
    int point;  // digit index just after the decimal point
    // In a scientific section the integer placeholders fix how many digits stand before the point,
    // and the exponent takes up the rest. Example: 1234.5 with "0.00E+00" has digits 12345 at
    // exponent 4. They are rounded to 3 digits, 123, and the exponent becomes 4 - 1 = 3, giving
    // 1.23E+03.
    if (shape.scientific) {
        const int int_digits = std::max(1, shape.int_placeholders);
        detail::round_half_away(d, int_digits + shape.dec_placeholders);
        r.exponent = d.count == 0 ? 0 : d.exponent - int_digits;
        for (int i = 0; i < int_digits; ++i) r.integer += i < d.count ? d.digits[i] : '0';
        point = int_digits;
    } else {
        detail::round_half_away(d, d.exponent + shape.dec_placeholders);
        detail::append_integer_digits(r.integer, d);
        point = d.exponent;
    }
    // A digit count of 0 after rounding means the value shows as zero, as with 0.001 and "0.##".
    // format_float then switches to the zero section.
    r.zero = d.count == 0;
    if (static_cast<int>(r.integer.size()) < shape.int_zeros)
        r.integer.insert(0, static_cast<std::size_t>(shape.int_zeros) - r.integer.size(), '0');
    // One digit is taken for each decimal placeholder, then trailing zeros are dropped back to the
    // "0" placeholders. Example: 1.5 with "0.0##" renders 500, which is kept as 5.
    for (int k = 0; k < shape.dec_placeholders; ++k) {
        int i = point + k;
        // Indexes before the first significant digit or past the last one give zeros. Example:
        // 0.05 has digit 5 at exponent -1, so the first decimal reads index -1, a 0, and the
        // second reads index 0, the 5.
        r.decimals += (i >= 0 && i < d.count) ? d.digits[i] : '0';
    }
    while (static_cast<int>(r.decimals.size()) > shape.dec_zeros && r.decimals.back() == '0') r.decimals.pop_back();
    return r;
}

class Writer {
public:
    Writer(std::string& out, const SectionShape& shape, const Rendered& r, const FormatSettings& settings)
        : out_(out), shape_(shape), r_(r), settings_(settings) {}

    void write(const std::vector<Token>& tokens) {
        for (const Token& t : tokens) {
            switch (t.kind) {
            case TokenKind::digit:
                if (after_point_)
                    write_decimal();
                else
                    write_integer_placeholder();
                break;
            case TokenKind::point:
                write_pending_integer();
                after_point_ = true;
                // No separator is written when no decimals remain, so 3 with "0.##" gives "3", not
                // "3.".
                if (!r_.decimals.empty()) out_ += settings_.decimal_separator;
                break;
            case TokenKind::comma: break;
            case TokenKind::exponent: write_exponent(t); break;
            case TokenKind::literal:
                // Between integer placeholders a literal shows only once digits stand before it.
                if (after_point_ || placeholder_ == 0 || integer_started_) out_ += t.text;
                break;
            }
        }
    }

private:
    // remaining counts the digits still to come, and a separator follows each digit that leaves a
    // multiple of three. So 1234567 is written 1,234,567.
    void put_integer_digit(std::size_t i) {
        out_ += r_.integer[i];
        integer_started_ = true;
        std::size_t remaining = r_.integer.size() - 1 - i;
        if (shape_.grouping && remaining > 0 && remaining % 3 == 0) out_ += settings_.thousand_separator;
    }

    // Digits fill the placeholders from the right; the first placeholder takes any excess.
    void write_integer_placeholder() {
        const long long len = static_cast<long long>(r_.integer.size());
        const long long k = placeholder_++;
        // pos lines up the last placeholder with the last digit. With "#,##0" and 1234567, the
        // first placeholder gets pos 3 and writes indices 0 to 3. With 5, pos runs from -3 to 0,
        // and only the last placeholder writes anything.
        const long long pos = len - shape_.int_placeholders + k;
        if (k == 0)
            for (long long i = 0; i < pos; ++i) put_integer_digit(static_cast<std::size_t>(i));
        if (pos >= 0) put_integer_digit(static_cast<std::size_t>(pos));
        integer_written_ = true;
    }

    // A section without integer placeholders still shows its integer digits, before the point.
    void write_pending_integer() {
        if (integer_written_) return;
        for (std::size_t i = 0; i < r_.integer.size(); ++i) put_integer_digit(i);
        integer_written_ = true;
    }

    void write_decimal() {
        // Placeholders beyond the trimmed decimals write nothing.
        if (decimal_ < r_.decimals.size()) out_ += r_.decimals[decimal_];
        ++decimal_;
    }

    void write_exponent(const Token& t) {
        write_pending_integer();
        out_ += t.text;
        // A negative exponent always shows its sign, a positive one only under "E+" or "e+".
        if (r_.exponent < 0)
            out_ += '-';
        else if (t.exponent_plus)
            out_ += '+';
        const long long magnitude = r_.exponent < 0 ? -static_cast<long long>(r_.exponent) : r_.exponent;
        detail::append_padded(out_, static_cast<std::uint64_t>(magnitude), t.exponent_zeros);
    }

    std::string& out_;
    const SectionShape& shape_;
    const Rendered& r_;
    const FormatSettings& settings_;
    int placeholder_ = 0;
    std::size_t decimal_ = 0;
    bool after_point_ = false;
    bool integer_started_ = false;
    bool integer_written_ = false;
};

// Up to three sections split at ";" outside quotes; a missing section is empty.
std::array<std::string_view, 3> split_sections(std::string_view pattern) {
    std::array<std::string_view, 3> sections{};
    std::size_t start = 0;
    int index = 0;
    char quote = 0;
    // Only three sections are read: text after a third ";" is dropped, and a ";" inside quotes
    // does not split.
    for (std::size_t i = 0; i < pattern.size() && index < 3; ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections[static_cast<std::size_t>(index++)] = pattern.substr(start, i - start);
            start = i + 1;
        }
    }
    if (index < 3) sections[static_cast<std::size_t>(index)] = pattern.substr(start);
    return sections;
}

struct CompiledPattern {
    bool valid = false;
    std::string text;
    std::array<CompiledSection, 3> sections;
};

// Callers format many numbers with a few patterns; keeping the last ones compiled saves reading
// the pattern for every number. The tokens point into `text`, which stays in place.
const CompiledPattern& compiled(std::string_view pattern) {
    // There are four slots per thread, refilled in turn. A returned reference stays valid only
    // until four more patterns miss on this thread, so callers must use it at once.
    thread_local std::array<CompiledPattern, 4> cache;
    thread_local std::size_t next_slot = 0;
    for (const CompiledPattern& c : cache)
        if (c.valid && c.text == pattern) return c;
    CompiledPattern& slot = cache[next_slot];
    next_slot = (next_slot + 1) % cache.size();
    // The text is stored before splitting, so the tokens view the cached copy and not the caller's
    // pattern.
    slot.text.assign(pattern);
    const auto sections = split_sections(slot.text);
    for (std::size_t i = 0; i < sections.size(); ++i) compile_section(sections[i], slot.sections[i]);
    slot.valid = true;
    return slot;
}

}  // namespace

std::string format_float(std::string_view pattern, double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) return float_to_str(value, settings);
    const CompiledPattern& p = compiled(pattern);
    const bool negative = value < 0;
    // A negative value takes the second section when there is one. That section receives the
    // magnitude, and no "-" is added in front, as with "(0.00)".
    std::size_t index = negative && p.sections[1].present ? 1 : 0;
    if (!p.sections[index].present) return float_to_str(value, settings);

    Rendered r = render(std::fabs(value), p.sections[index].shape);
    bool sign = negative && index == 0;
    // Example: -0.001 with "0.00;(0.00);zero" rounds to zero in the negative section and is
    // rendered again for "zero". With "0.##" it stays in section 0 and shows "0". It is rendered
    // again only when the section changes, because the new section's shape may differ.
    if (r.zero) {  // no "-0": zero takes the zero section, or the positive one
        sign = false;
        const std::size_t zero_index = p.sections[2].present ? 2 : 0;
        if (zero_index != index) {
            index = zero_index;
            r = render(0.0, p.sections[index].shape);
        }
    }
    const CompiledSection& section = p.sections[index];
    std::string out;
    if (sign) out += '-';
    Writer(out, section.shape, r, settings).write(section.tokens);
    return out;
}

}  // namespace rt
