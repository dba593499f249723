/*
 * Extracts the decimal digits of a double by printing it with std::to_chars in scientific form and
 * reading that text back into a digit array and an exponent, then offers rounding and integer-part
 * output over that form. Callers get DecimalDigits from shortest_digits or significant_digits and
 * may then round and append.
 */
#include "platform/runtime/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace rt::detail {
namespace {

// Reads the digits and exponent of a to_chars scientific text ("1.2345e+07").
DecimalDigits parse_scientific(const char* first, const char* last) {
    DecimalDigits d;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (d.count < DecimalDigits::capacity) d.digits[d.count++] = *p;
    }
    int exponent = 0;
    bool negative = false;
    if (p != last) {
        ++p;  // 'e'
        negative = *p == '-';
        ++p;  // sign
        for (; p != last; ++p) exponent = exponent * 10 + (*p - '0');
    }
    // The +1 turns d.ddd x 10^e into 0.dddd x 10^(e+1): "1.2345e+07" gives digits 12345 and
    // exponent 8.
    d.exponent = (negative ? -exponent : exponent) + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 0) d.exponent = 0;
    return d;
}

}  // namespace

DecimalDigits shortest_digits(double value) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    return parse_scientific(buf, r.ptr);
}

DecimalDigits significant_digits(double value, int significant) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           significant - 1);
    return parse_scientific(buf, r.ptr);
}

void round_half_away(DecimalDigits& d, int keep) {
    if (keep >= d.count) return;
    if (keep < 0) {  // the first digit lies more than one place below the rounding point
        d.count = 0;
        d.exponent = 0;
        return;
    }
    // keep indexes the first dropped digit; the sign was dropped earlier, so rounding up is away
    // from zero. "995" with keep 2 carries through both nines to "1" with the exponent raised by
    // one.
    bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        if (i < 0) {  // 999.. -> 1000..: one digit, one place higher
            d.digits[0] = '1';
            d.count = 1;
            d.exponent += 1;
            return;
        }
        d.digits[i] += 1;
        d.count = i + 1;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 0) d.exponent = 0;
}

void append_integer_digits(std::string& out, const DecimalDigits& d) {
    if (d.count == 0 || d.exponent <= 0) return;
    // Digits 12 with exponent 4 give 1200; digits 12345 with exponent 2 give 12.
    int from_digits = d.exponent < d.count ? d.exponent : d.count;
    out.append(d.digits, static_cast<std::size_t>(from_digits));
    out.append(static_cast<std::size_t>(d.exponent - from_digits), '0');
}

void append_padded(std::string& out, std::uint64_t value, int least_digits) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    int written = static_cast<int>(r.ptr - buf);
    if (written < least_digits) out.append(static_cast<std::size_t>(least_digits - written), '0');
    out.append(buf, r.ptr);
}

}  // namespace rt::detail
