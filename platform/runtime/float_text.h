#pragma once
// Number texts without a pattern: the general float text and the fixed-point text.
#include <cstdint>
#include <string>

#include "platform/runtime/format_settings.h"

namespace rt {

// Decimal integer text: "-42".
std::string int_to_str(std::int64_t value);

// The general float text: the shortest decimal form of the value rounded to 15 significant
// digits (halves away from zero), no trailing zeros, no grouping. Fixed notation for
// magnitudes from 0.0001 up to below 1e15, otherwise "d.dddE-ddd" / "d.dddEddd" with at least
// three exponent digits ("5E-005", "1E020"). "NAN", "INF", "-INF"; never "-0".
std::string float_to_str(double value, const FormatSettings& settings = current_format_settings());
// The same text appended to out, for writers that build a long text of many numbers.
void append_float(std::string& out, double value, const FormatSettings& settings = current_format_settings());

// Fixed-point text with `decimals` decimals (0..18): the double's first 18 significant
// digits, rounded at the last decimal half away from zero (12.5, 0 -> "13"; 1.2345, 3 ->
// "1.234" because the double lies below 1.2345). No grouping; a negative value that rounds to
// zero is "0". NaN and infinities as in float_to_str.
std::string format_fixed(double value, int decimals,
                         const FormatSettings& settings = current_format_settings());

}  // namespace rt
