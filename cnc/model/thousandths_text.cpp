/*
 * Converts millimetre values to whole thousandths as text and back. A value that is not finite is
 * written as a float. One of 2^63 thousandths or more in size is written with the "0" pattern.
 * Every other value is rounded half to even into an integer text. Reading back parses the text and
 * scales by 0.001.
 */
#include "cnc/model/thousandths_text.h"

#include <cmath>

#include "platform/runtime/number_text.h"

std::string to_thousandths_text(double value) {
    const double thousandths = value * 1000;
    if (!std::isfinite(thousandths)) return rt::float_to_str(thousandths);
    // Beyond the 64-bit range the value is already whole; the pattern writes it as it is.
    if (std::fabs(thousandths) >= 9223372036854775808.0) return rt::format_float("0", thousandths);
    return rt::int_to_str(rt::round_half_even(thousandths));
}

TPoint3DExp float3_to_thousandths_exp(const float3& value) {
    return {to_thousandths_text(value.x), to_thousandths_text(value.y), to_thousandths_text(value.z)};
}

double from_thousandths_text(std::string_view text) { return rt::str_to_float(text) * 0.001; }

float3 thousandths_exp_to_float3(const TPoint3DExp& value) {
    return {from_thousandths_text(value.x), from_thousandths_text(value.y), from_thousandths_text(value.z)};
}
