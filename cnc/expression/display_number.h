#pragma once
// The number text shown to the user: rounded to thousandths, at most two decimals, in the
// current number format; "NAN" when there is no number. The CNC model's number helpers show
// numbers the same way (they live above this layer).
#include <string>

std::string display_number(double value);
