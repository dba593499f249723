#pragma once
// Date-time texts of the calculator's date functions. A date-time is a day number from
// 1899-12-30 (rt::DateTime). Writing uses fixed separators; reading is lenient and carries
// overflowing parts into the next larger unit (2024/13/1 is 2025-01-01, 1:90 is 02:30).
// Dates outside 0001-01-01..9999-12-31 raise EConvertError.
#include <string>
#include <string_view>

#include "platform/runtime/date_time.h"

std::string StampToDateStr(rt::DateTime value);  // "2024/05/07"
std::string StampToTimeStr(rt::DateTime value);  // "08:05:09.045"
std::string StampToStr(rt::DateTime value);      // "2024/05/07 08:05:09.045"

rt::DateTime StrToStamp(std::string_view text);
rt::DateTime StrToDatePart(std::string_view text);
rt::DateTime StrToTimePart(std::string_view text);
