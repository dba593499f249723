#include "cnc/model/export_numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "cnc/expression/calcul_cnc.h"
#include "platform/runtime/number_text.h"

namespace {
constexpr double export_steps_per_unit = 10'000'000;
constexpr double int64_limit = 9223372036854775808.0;  // 2^63
}  // namespace

std::string format_export_number(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return rt::float_to_str(value);
    const double steps = value * export_steps_per_unit;
    // Beyond the 64-bit range there is no noise left to remove at 1e-7.
    if (std::fabs(steps) < int64_limit)
        value = static_cast<double>(rt::round_half_even(steps)) / export_steps_per_unit;
    return rt::format_float(pattern, value);
}

double round_by_format(double value, std::string_view pattern) {
    return rt::str_to_float(format_export_number(value, pattern));
}

std::string calc_export_number(const std::string& formula, std::string_view pattern) {
    if (formula.empty()) return "0";
    return format_export_number(CalculCNC().CalcToFloatDef(formula, std::numeric_limits<double>::quiet_NaN()),
                                pattern);
}
