#pragma once
// Double-to-integer conversions with a defined result for every input (a plain cast of NaN,
// an infinity or an out-of-range value is undefined behaviour): NaN gives 0, values beyond
// the range give the nearest bound.
#include <cstdint>

namespace rt {

// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
std::int64_t round_half_even(double value);

// Integer part, toward zero: 2.9 -> 2, -2.9 -> -2.
std::int64_t truncate_to_int(double value);

// The 32-bit value nearest to `value` (callers that keep 32-bit integers).
std::int32_t clamp_to_int32(std::int64_t value);

}  // namespace rt
