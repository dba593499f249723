#include "cnc/expression/display_number.h"

#include <cmath>

#include "platform/runtime/float_pattern.h"
#include "platform/runtime/int_rounding.h"

std::string display_number(double value) {
    if (std::isnan(value)) return "NAN";
    double shown = value;
    if (std::fabs(value) < 1e15) shown = static_cast<double>(rt::round_half_even(value * 1000)) / 1000;
    return rt::format_float("0.##", shown);
}
