#include "platform/runtime/int_rounding.h"

#include <cmath>
#include <limits>

namespace rt {
namespace {

// 2^63 is exact in a double; every double below it and at or above -2^63 fits an int64.
constexpr double two_pow_63 = 9223372036854775808.0;

std::int64_t saturate(double integral) {
    if (integral != integral) return 0;
    if (integral >= two_pow_63) return std::numeric_limits<std::int64_t>::max();
    if (integral < -two_pow_63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(integral);
}

}  // namespace

std::int64_t round_half_even(double value) {
    // The default rounding mode (to nearest, ties to even) is never changed by the system.
    return saturate(std::nearbyint(value));
}

// The conversion itself truncates toward zero, and the bounds mean the same for the value as
// for its truncation (no double lies strictly between -2^63 - 1 and -2^63).
std::int64_t truncate_to_int(double value) { return saturate(value); }

std::int32_t clamp_to_int32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace rt
