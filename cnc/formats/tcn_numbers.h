#pragma once
// The number texts of a TCN program: rounded at the seventh decimal and written with the
// scheme's pattern, "." as the decimal separator (a zero is "0", never "-0").
#include <string>

std::string tcn_number(double value);
// Empty for a value that is not defined (NaN), so that its parameter is taken out.
std::string tcn_optional_number(double value);
