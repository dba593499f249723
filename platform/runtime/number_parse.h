#pragma once
// Reading numbers from text. Surrounding blanks (spaces and control characters) are ignored;
// anything else that is not part of the number makes the text invalid.
#include <cstdint>
#include <string_view>

#include "platform/runtime/format_settings.h"

namespace rt {

// Decimal ("-42", "+7") or hexadecimal with "$" or "0x"/"0X" ("$1F", "-0x10"). Hexadecimal
// takes up to 16 digits as the 64-bit pattern ("$FFFFFFFFFFFFFFFF" is -1); a decimal beyond
// the 64-bit range is invalid.
bool try_str_to_int(std::string_view text, std::int64_t& value);
std::int64_t str_to_int(std::string_view text);  // EConvertError when invalid
std::int64_t str_to_int_def(std::string_view text, std::int64_t default_value);

// Optional sign, digits with at most one decimal separator (at least one digit), optional
// exponent ("1,5e-3" with ","); "NAN", "INF", "-INF" in any case. No grouping. A value too
// large for a double is invalid; one too small reads as zero. Never uses the C locale.
bool try_str_to_float(std::string_view text, double& value, std::string_view decimal_separator);
bool try_str_to_float(std::string_view text, double& value, char decimal_separator);
bool try_str_to_float(std::string_view text, double& value,
                      const FormatSettings& settings = current_format_settings());
double str_to_float(std::string_view text,
                    const FormatSettings& settings = current_format_settings());  // EConvertError
double str_to_float_def(std::string_view text, double default_value,
                        const FormatSettings& settings = current_format_settings());

}  // namespace rt
