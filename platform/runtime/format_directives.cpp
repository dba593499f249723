/*
 * Fills a text pattern with values in the manner of printf. Each
 * "%[index:][-][width][.precision]type" directive takes one FormatArg, whose kind must match the
 * letter s, d, f or p in either case, and "%%" writes a percent sign. format copies the text
 * between directives, read_directive parses each one, and the value becomes a field padded to the
 * width. Any mismatch throws EConvertError naming the pattern and the directive.
 */
#include "platform/runtime/format_directives.h"

#include <cstdint>

#include "platform/runtime/decimal_digits.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/utf8.h"

namespace rt {
namespace {

constexpr int default_float_decimals = 2;

struct Directive {
    std::string_view text;  // "%-10.3s", for messages
    int index = -1;         // explicit value index, -1 for the next one
    bool left = false;
    int width = -1;
    int precision = -1;
    char type = 0;  // lower case
};

// Messages are filled by this module itself, from constant templates.
[[noreturn]] void fail(std::string_view message, std::initializer_list<FormatArg> args) {
    throw EConvertError(format(message, args));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads digits at `pos`; -1 when there are none. Huge numbers are capped (they only pad).
int read_number(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || !is_digit(s[pos])) return -1;
    int n = 0;
    // Digits beyond the cap are still consumed, so the directive still ends in the right place.
    for (; pos < s.size() && is_digit(s[pos]); ++pos)
        if (n < 1000000) n = n * 10 + (s[pos] - '0');
    return n;
}

// Parses the directive starting at the "%" at `pos`; leaves `pos` after it.
Directive read_directive(std::string_view pattern, std::size_t& pos) {
    const std::size_t start = pos++;
    Directive d;
    int n = read_number(pattern, pos);
    // A number followed by ":" is the value index. Otherwise that number was already the width,
    // and no "-" is looked for after it. So "%-5d" is left-aligned with width 5, while "%2:-5d"
    // takes value 2.
    if (n >= 0 && pos < pattern.size() && pattern[pos] == ':') {
        d.index = n;
        ++pos;
        n = -1;
    }
    if (n < 0) {
        if (pos < pattern.size() && pattern[pos] == '-') {
            d.left = true;
            ++pos;
        }
        n = read_number(pattern, pos);
    }
    d.width = n;
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        d.precision = read_number(pattern, pos);
        // A "." with no digits after it means precision 0.
        if (d.precision < 0) d.precision = 0;
    }
    // A pattern ending in "%" leaves type 0, which kind_taken refuses.
    if (pos < pattern.size()) {
        char c = pattern[pos++];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        d.type = c;
    }
    d.text = pattern.substr(start, pos - start);
    return d;
}

// The kind of value a directive takes; false for a letter that is no directive.
bool kind_taken(char type, FormatArg::Kind& kind) {
    switch (type) {
    case 's': kind = FormatArg::Kind::text; return true;
    case 'd': kind = FormatArg::Kind::integer; return true;
    case 'f': kind = FormatArg::Kind::floating; return true;
    case 'p': kind = FormatArg::Kind::pointer; return true;
    default: return false;
    }
}

const char* kind_name(FormatArg::Kind kind) {
    switch (kind) {
    case FormatArg::Kind::integer: return "an integer";
    case FormatArg::Kind::floating: return "a floating-point number";
    case FormatArg::Kind::text: return "a text";
    case FormatArg::Kind::pointer: return "a pointer";
    }
    return "a value";
}

void append_integer(std::string& out, std::int64_t value, int precision) {
    // Negating in unsigned arithmetic keeps the most negative int64 valid, since its magnitude
    // 2^63 fits in uint64 where -value would overflow.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    if (value < 0) out += '-';
    detail::append_padded(out, magnitude, precision);
}

void append_pointer(std::string& out, const void* p) {
    static constexpr char hex[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    // Writes sixteen upper-case hex digits, most significant first. A narrower pointer shows
    // leading zeros.
    for (int shift = 60; shift >= 0; shift -= 4) out += hex[(bits >> shift) & 0xF];
}

void append_padded_field(std::string& out, std::string_view field, const Directive& d) {
    // Width is compared with code_point_count of the field, not with its byte size.
    const std::size_t length = code_point_count(field);
    const std::size_t width = d.width > 0 ? static_cast<std::size_t>(d.width) : 0;
    const std::size_t pad = width > length ? width - length : 0;
    if (!d.left) out.append(pad, ' ');
    out += field;
    if (d.left) out.append(pad, ' ');
}

}  // namespace

std::string format(std::string_view pattern, std::span<const FormatArg> args, const FormatSettings& settings) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    std::size_t next = 0;
    std::size_t pos = 0;
    std::string field;
    while (pos < pattern.size()) {
        const std::size_t percent = pattern.find('%', pos);
        if (percent == std::string_view::npos) {
            out += pattern.substr(pos);
            break;
        }
        out += pattern.substr(pos, percent - pos);
        pos = percent;
        if (pos + 1 < pattern.size() && pattern[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        const Directive d = read_directive(pattern, pos);
        FormatArg::Kind wanted;
        if (!kind_taken(d.type, wanted)) fail("Format \"%s\": invalid directive \"%s\"", {pattern, d.text});
        // An explicit index also moves the next value. Example: "%1:s %s" with a, b, c gives "b
        // c".
        if (d.index >= 0) next = static_cast<std::size_t>(d.index);
        // The check comes after the index, so an explicit index past the last value fails here
        // too.
        if (next >= args.size())
            fail("Format \"%s\": no value for \"%s\" (%d given)", {pattern, d.text, args.size()});
        const FormatArg& arg = args[next++];
        if (arg.kind() != wanted)
            fail("Format \"%s\": \"%s\" does not take %s", {pattern, d.text, kind_name(arg.kind())});
        field.clear();
        switch (d.type) {
        case 's': {
            std::string_view text = arg.text();
            // Precision cuts the text to the prefix that code_point_prefix allows. The text is cut
            // first and padded to the width afterwards.
            if (d.precision >= 0)
                text = text.substr(0, code_point_prefix(text, static_cast<std::size_t>(d.precision)));
            field += text;
            break;
        }
        case 'd': append_integer(field, arg.integer(), d.precision); break;
        case 'f':
            // Without a precision, %f shows two decimals.
            field = format_fixed(arg.floating(), d.precision >= 0 ? d.precision : default_float_decimals, settings);
            break;
        case 'p': append_pointer(field, arg.pointer()); break;
        }
        // Every kind is padded the same way: for %d the precision's zeros come first, then the
        // width's spaces around the result.
        append_padded_field(out, field, d);
    }
    return out;
}

}  // namespace rt
