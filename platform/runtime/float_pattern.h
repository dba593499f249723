#pragma once
// Number texts from a pattern: "0.##", "0.00", "#,##0.0", "0 'mm'", "0.00;(0.00);zero",
// "0.00E+00".
//
//   0   a digit, or 0 when the number has none there
//   #   a digit, or nothing
//   .   the decimal separator of the settings (the first "." of a section)
//   ,   groups the integer digits by three with the thousand separator
//   E+ E- e+ e-   exponent notation; the "0"s that follow give the least exponent digits,
//                 "+" writes a sign for positive exponents too
//   'x' "x"       literal text; any other character is written as it stands
//   ;   separates the sections for positive, negative and zero values
//
// The number is rounded half away from zero on its shortest decimal form at the last
// placeholder (0.125 with "0.##" -> "0.13", 12.5 with "0" -> "13"). A value that rounds to
// zero takes the zero section and never shows a sign (-0.001 with "0.##" -> "0"). The
// negative section gets the absolute value; without one, a "-" goes in front. An empty
// pattern (or empty first section) gives float_to_str. NaN and infinities give "NAN", "INF",
// "-INF".
#include <string>
#include <string_view>

#include "platform/runtime/format_settings.h"

namespace rt {

std::string format_float(std::string_view pattern, double value,
                         const FormatSettings& settings = current_format_settings());

}  // namespace rt
