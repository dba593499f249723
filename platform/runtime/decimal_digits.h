#pragma once
// The decimal digits of a double, and rounding them half away from zero. Shared by the number
// text functions; not meant for callers outside the runtime.
#include <cstdint>
#include <string>

namespace rt::detail {

// value = 0.d1d2d3... x 10^exponent. No leading zeros and no trailing zeros; count 0 is zero.
struct DecimalDigits {
    static constexpr int capacity = 40;
    char digits[capacity];
    int count = 0;
    int exponent = 0;
};

// The shortest digits that read back as the same double. `value` must be finite; the sign is
// ignored.
DecimalDigits shortest_digits(double value);

// The value correctly rounded to `significant` (1..30) digits. `value` must be finite; the sign
// is ignored.
DecimalDigits significant_digits(double value, int significant);

// Keeps the first `keep` digits, rounding half away from zero on the first dropped one; keep
// <= 0 rounds at a place before the first digit (giving zero or one unit there).
void round_half_away(DecimalDigits& d, int keep);

// Integer digits ("0" padding where the digits end before the point); empty when below one.
void append_integer_digits(std::string& out, const DecimalDigits& d);

// Decimal digits of `value`, zero-padded on the left to at least `least_digits`.
void append_padded(std::string& out, std::uint64_t value, int least_digits);

}  // namespace rt::detail
