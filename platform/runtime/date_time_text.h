#pragma once
// Texts of day-number dates. The fixed forms use no settings at all; the pattern forms use the
// date and time separators and formats of FormatSettings. All raise EConvertError for values
// outside 0001-01-01..9999-12-31.
#include <string>
#include <string_view>

#include "platform/runtime/date_time.h"
#include "platform/runtime/format_settings.h"

namespace rt {

// "2024/05/07": year with at least 4 digits, month and day with 2.
std::string date_to_text(DateTime value);
// "08:05:09.045".
std::string time_to_text(DateTime value);
// "2024/05/07 08:05:09.045".
std::string date_time_to_text(DateTime value);

// Date and time pattern:
//   d dd  day          m mm  month      yy yyyy  year (two last digits, at least four digits)
//   h hh  hour         n nn  minute     s ss     second       z zzz  millisecond
//   /  the date separator    :  the time separator    'x' "x"  literal text
// Any other character is written as it stands; the doubled letters pad with zeros.
std::string format_date_time(std::string_view pattern, DateTime value,
                             const FormatSettings& settings = current_format_settings());

// The short date form, then a blank and the long time form unless the time is midnight.
std::string date_time_to_str(DateTime value,
                             const FormatSettings& settings = current_format_settings());

}  // namespace rt
