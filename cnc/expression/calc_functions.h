#pragma once
// Helpers of the calculator's function library that stand on their own.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/date_time.h"

// Days of the month of `date`; 0 for 0001-01-01. EConvertError outside the supported dates.
int LastDayOfMonth(rt::DateTime date);

// `n` in base 2..16 with digits 0-9 A-F; a negative number gets a "-" in front.
std::string NumToBase(std::int64_t n, int base);

// The digits (0-9, A-F, any case, leading zeros ignored) read in `base`; digits are not tested
// against the base. -1 for a base outside 2..16 or a character that is no digit; 0 for no digits.
double BaseToNum(std::string_view digits, int base);

// Least number of arguments of a multi-argument function, -1 for any other code.
int least_arguments(std::int64_t code);
