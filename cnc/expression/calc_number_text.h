#pragma once
// The calculator's number texts. Every intermediate value is a text with at most 12
// decimals, so results depend on that rounding; number_text_value gives the number such a
// text reads back as without writing it, which keeps plain arithmetic fast.
#include <cstdint>
#include <string>
#include <string_view>

// Reads a number as the calculator does (surrounding blanks ignored, "," taken as "."); false
// for anything else, also "NAN" and "INF".
bool read_calc_number(std::string_view text, double& value);

// Fixed notation with 12 decimals and ".", trailing zeros dropped: 3 -> "3", 1/3 ->
// "0.333333333333". NaN and infinities give "NAN", "INF", "-INF", which do not read back.
std::string NumberToStr(double x);
// The same text into `out`, replacing what it held (its buffer is reused).
void AssignNumberText(std::string& out, double x);

// read_calc_number(NumberToStr(raw)); false for NaN and infinities.
bool number_text_value_slow(double raw, double& value);
inline bool number_text_value(double raw, double& value) {
    // A small whole number (a counter, a truth) is its own text's value.
    if (raw > -1e15 && raw < 1e15 && static_cast<double>(static_cast<std::int64_t>(raw)) == raw) {
        value = raw + 0.0;  // -0 reads back as 0
        return true;
    }
    return number_text_value_slow(raw, value);
}

// Text truncated toward zero after moving 1e-7 away from zero (2.99999995 -> 3); NaN gives 0,
// values beyond the 64-bit range the nearest bound.
std::int64_t calc_integer(double value);
