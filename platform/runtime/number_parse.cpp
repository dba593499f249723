/*
 * Reads integers and floating-point numbers from text by hand, never through the C locale. Each
 * try_ function trims blanks, takes one optional sign and checks the grammar itself. Integers
 * build an unsigned 64-bit magnitude and negate it by two's complement. Floats are copied into the
 * plain "-123.45e-6" form that std::from_chars reads. The throwing (str_to_) and defaulting (_def)
 * functions only wrap the try_ functions, so they accept the same texts. A decimal separator given
 * as a char or through FormatSettings is passed on as a string_view to the string form.
 */
#include "platform/runtime/number_parse.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/runtime/exception.h"
#include "platform/runtime/format_directives.h"

namespace rt {
namespace {

// Every byte at or below the space code counts as blank, so tabs, CR and LF go too. The unsigned
// cast keeps bytes above 0x7F (parts of UTF-8 letters) from being trimmed. Example: "\t 42\r\n"
// gives "42"; an all-blank text gives an empty view.
std::string_view trim_blanks(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// -1 marks a character that is not a hex digit, which parse_hex rejects.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only ASCII letters; every other byte must match exactly.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Leading zeros go first, so "000000000000000001F" (19 digits) still passes the 16-digit limit,
// and one digit is always kept so "0" gives 0. Sixteen hex digits fill exactly 64 bits, so the
// shifts cannot lose bits. An empty digit string ("$" or "0x" alone) is invalid.
bool parse_hex(std::string_view digits, std::uint64_t& bits) {
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 16) return false;
    bits = 0;
    for (char c : digits) {
        int v = hex_value(c);
        if (v < 0) return false;
        bits = bits << 4 | static_cast<std::uint64_t>(v);
    }
    return true;
}

// The check before each step keeps magnitude * 10 + d at or below 2^63, so the unsigned value
// never wraps. The last line lets a negative text reach 2^63 but holds a positive one below it.
// Example: "9223372036854775808" reaches exactly 2^63 and is valid only after a "-".
bool parse_decimal(std::string_view digits, bool negative, std::uint64_t& magnitude) {
    if (digits.empty()) return false;
    const std::uint64_t limit = std::uint64_t{1} << 63;  // the magnitude of the int64 minimum
    magnitude = 0;
    for (char c : digits) {
        if (!is_digit(c)) return false;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - d) / 10) return false;
        magnitude = magnitude * 10 + d;
    }
    return negative || magnitude < limit;
}

}  // namespace

// The sign comes before the "$" or "0x" prefix, so "-$10" is -16 and "$-10" is invalid. A sign on
// hex negates the bit pattern: "-$FFFFFFFFFFFFFFFF" has magnitude 2^64 - 1, and ~m + 1 gives 1. A
// lone "0" is shorter than 2 characters, so it takes the decimal path.
bool try_str_to_int(std::string_view text, std::int64_t& value) {
    std::string_view s = trim_blanks(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    if (!s.empty() && s[0] == '$') {
        if (!parse_hex(s.substr(1), magnitude)) return false;
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        if (!parse_hex(s.substr(2), magnitude)) return false;
    } else if (!parse_decimal(s, negative, magnitude)) {
        return false;
    }
    // Unsigned arithmetic wraps, so both "-9223372036854775808" and the hex bit patterns land.
    value = static_cast<std::int64_t>(negative ? ~magnitude + 1 : magnitude);
    return true;
}

std::int64_t str_to_int(std::string_view text) {
    std::int64_t value = 0;
    // The message quotes the text as given, with its blanks.
    if (!try_str_to_int(text, value)) throw EConvertError(format("\"%s\" is not a valid integer value", {text}));
    return value;
}

std::int64_t str_to_int_def(std::string_view text, std::int64_t default_value) {
    std::int64_t value = 0;
    return try_str_to_int(text, value) ? value : default_value;
}

bool try_str_to_float(std::string_view text, double& value, std::string_view decimal_separator) {
    std::string_view s = trim_blanks(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // A sign before NAN is accepted but ignored. Only the exact words match, so "INFINITY" is
    // invalid.
    if (equals_ignoring_case(s, "NAN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (equals_ignoring_case(s, "INF")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }

    // Copy into the form from_chars reads ("-123.45e-6"), checking the grammar on the way and
    // noting where the first non-zero digit stands, to tell underflow from overflow.
    std::string normal;
    // The extra byte is room for the "-" that is written ahead of the digits.
    normal.reserve(s.size() + 1);
    if (negative) normal += '-';
    std::size_t i = 0;
    int digits = 0;
    int integer_digits = 0;    // digits before the separator
    int first_nonzero = -1;    // index among all mantissa digits
    bool seen_separator = false;
    // The separator may be several characters long, and only its first occurrence is taken. A
    // second one stops the loop and then fails the exponent check. With an empty separator, no
    // fraction is possible. Example: "1,5e-3" with "," gives "1.5e-3", with 2 digits, 1 integer
    // digit and first_nonzero 0.
    while (i < s.size()) {
        if (is_digit(s[i])) {
            if (s[i] != '0' && first_nonzero < 0) first_nonzero = digits;
            ++digits;
            if (!seen_separator) ++integer_digits;
            normal += s[i++];
        } else if (!seen_separator && !decimal_separator.empty() && s.substr(i).starts_with(decimal_separator)) {
            seen_separator = true;
            normal += '.';
            i += decimal_separator.size();
        } else {
            break;
        }
    }
    // "." alone or "e5" has no mantissa digit and is invalid.
    if (digits == 0) return false;
    long long exponent = 0;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return false;
        normal += 'e';
        ++i;
        bool exponent_negative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            exponent_negative = s[i] == '-';
            if (exponent_negative) normal += '-';
            ++i;
        }
        // "1e" and "1e+" are invalid: an exponent needs a digit.
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return false;
            normal += s[i];
            // The exponent stops growing at about a million so it cannot overflow a long long. All
            // of its digits still go into the copy that from_chars reads.
            if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    double parsed = 0;
    auto r = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
    // from_chars reports both overflow and underflow as out of range. The position of the first
    // non-zero digit tells them apart. Example: "0.0001e-400" gives 1 - 4 - 400 = -403, which
    // reads as zero. "1e400" gives 1 - 0 + 400 = 401, which is invalid.
    if (r.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first non-zero digit: below zero means the value is tiny.
        const long long magnitude = integer_digits - first_nonzero + exponent;
        if (magnitude > 0) return false;
        // The zero keeps the text's sign.
        parsed = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != normal.data() + normal.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool try_str_to_float(std::string_view text, double& value, char decimal_separator) {
    // The view points at the parameter and is used only during the call.
    return try_str_to_float(text, value, std::string_view(&decimal_separator, 1));
}

bool try_str_to_float(std::string_view text, double& value, const FormatSettings& settings) {
    return try_str_to_float(text, value, std::string_view(settings.decimal_separator));
}

double str_to_float(std::string_view text, const FormatSettings& settings) {
    double value = 0;
    if (!try_str_to_float(text, value, settings))
        throw EConvertError(format("\"%s\" is not a valid floating point value", {text}));
    return value;
}

double str_to_float_def(std::string_view text, double default_value, const FormatSettings& settings) {
    double value = 0;
    return try_str_to_float(text, value, settings) ? value : default_value;
}

}  // namespace rt
