/*
 * Builds the number texts that need no pattern. int_to_str uses std::to_chars. append_float starts
 * from the shortest digits rounded to 15 significant digits. format_fixed starts from 18
 * significant digits rounded at the requested decimal. Both float paths treat a digit count of 0
 * after rounding as zero and then write no sign.
 */
#include "platform/runtime/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/runtime/decimal_digits.h"

namespace rt {
namespace {

using detail::DecimalDigits;

constexpr int general_digits = 15;
constexpr int fixed_source_digits = 18;
constexpr int max_fixed_decimals = 18;

bool append_non_finite(std::string& out, double value) {
    if (value != value) {
        out += "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

}  // namespace

std::string int_to_str(std::int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string float_to_str(double value, const FormatSettings& settings) {
    std::string out;
    append_float(out, value, settings);
    return out;
}

void append_float(std::string& out, double value, const FormatSettings& settings) {
    if (append_non_finite(out, value)) return;
    DecimalDigits d = detail::shortest_digits(value);
    detail::round_half_away(d, general_digits);
    if (d.count == 0) {
        out += '0';
        return;
    }
    if (value < 0) out += '-';
    const int e = d.exponent;
    // Exponents from -3 to 15 use fixed notation. Example: 0.0005 has digit 5 at exponent -3 and
    // is written 0.0005, while 0.00005, at exponent -4, goes to E notation.
    if (e >= -3 && e <= general_digits) {
        if (e <= 0) {
            out += '0';
            out += settings.decimal_separator;
            out.append(static_cast<std::size_t>(-e), '0');
            out.append(d.digits, static_cast<std::size_t>(d.count));
        } else {
            detail::append_integer_digits(out, d);
            if (d.count > e) {
                out += settings.decimal_separator;
                out.append(d.digits + e, static_cast<std::size_t>(d.count - e));
            }
        }
        return;
    }
    out += d.digits[0];
    if (d.count > 1) {
        out += settings.decimal_separator;
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'E';
    if (e - 1 < 0) out += '-';
    // The written exponent is one less than the digit exponent, because one digit stands before
    // the point. Example: 1e20 has exponent 21 and is written 1E020.
    detail::append_padded(out, static_cast<std::uint64_t>(e - 1 < 0 ? 1 - e : e - 1), 3);
}

std::string format_fixed(double value, int decimals, const FormatSettings& settings) {
    std::string out;
    if (append_non_finite(out, value)) return out;
    // Requests outside 0 to 18 are clamped, so -1 gives no decimals and 30 gives 18.
    decimals = std::clamp(decimals, 0, max_fixed_decimals);
    DecimalDigits d;
    if (value != 0) {
        d = detail::significant_digits(value, fixed_source_digits);
        // Rounding keeps the digits before the point plus the decimals. Example: 12.5 with 0
        // decimals keeps 2 digits and gives 13.
        detail::round_half_away(d, d.exponent + decimals);
    }
    if (value < 0 && d.count > 0) out += '-';
    if (d.count == 0 || d.exponent <= 0)
        out += '0';
    else
        detail::append_integer_digits(out, d);
    if (decimals == 0) return out;
    out += settings.decimal_separator;
    // Decimal place k (1-based) holds digit index exponent + k - 1.
    for (int k = 1; k <= decimals; ++k) {
        int i = d.exponent + k - 1;
        out += (i >= 0 && i < d.count) ? d.digits[i] : '0';
    }
    return out;
}

}  // namespace rt
