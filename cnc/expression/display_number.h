#pragma once
// The number text shown to the user: rounded to thousandths, then written with a pattern
// ("0.##": at most two decimals) in the current number format; "NAN", "INF", "-INF" when there
// is no finite number. The CNC model's number helpers are built on these.
#include <string>
#include <string_view>

std::string display_number_as(double value, std::string_view pattern);
std::string display_number(double value);
