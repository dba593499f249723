#pragma once
// Numbers written into machine files: rounded to 1e-7 first, so binary noise (0.1 + 0.2) never
// reaches a pattern with many decimals, then formatted with the scheme's pattern under the
// current number format settings.
#include <string>
#include <string_view>

// "NAN", "INF", "-INF" for values that are not finite.
std::string format_export_number(double value, std::string_view pattern);

// The value exactly as format_export_number writes it. A pattern whose text does not read back
// as a number raises EConvertError.
double round_by_format(double value, std::string_view pattern);

// The formula evaluated on the CNC calculator (NaN when it has no value), then
// format_export_number; an empty formula gives "0".
std::string calc_export_number(const std::string& formula, std::string_view pattern);
