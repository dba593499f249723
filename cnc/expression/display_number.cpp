#include "cnc/expression/display_number.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/number_text.h"

std::string display_number_as(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return rt::float_to_str(value);
    // The count of thousandths is a 32-bit integer; beyond its range the value goes to the
    // pattern as it is rather than being clamped to a wrong number.
    const std::int64_t thousandths = rt::round_half_even(value * 1000);
    if (thousandths >= std::numeric_limits<std::int32_t>::min() &&
        thousandths <= std::numeric_limits<std::int32_t>::max())
        value = static_cast<double>(thousandths) * 0.001;
    return rt::format_float(pattern, value);
}

std::string display_number(double value) { return display_number_as(value, "0.##"); }
