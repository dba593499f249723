/*
 * Converts host boxes in metres to whole-millimetre boxes and tests two of them for overlap, axis
 * by axis.
 */
#include "cnc/storage/millimetre_box.h"

#include "platform/runtime/int_rounding.h"

namespace {
double whole(double millimetres) { return static_cast<double>(rt::round_half_even(millimetres)); }
}  // namespace

MillimetreBox rounded_millimetre_box(const float3& min_m, const float3& max_m, double grow) {
    // Grown before rounding: a min of 0.0104 m with grow 1 gives 10.4 - 1 = 9.4, which rounds to
    // 9.
    const float3 lo = min_m * 1000.0 - float3(grow);
    const float3 hi = max_m * 1000.0 + float3(grow);
    return {float3(whole(lo.x), whole(lo.y), whole(lo.z)), float3(whole(hi.x), whole(hi.y), whole(hi.z))};
}

bool boxes_overlap(const MillimetreBox& a, const MillimetreBox& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.min[axis] < b.max[axis] && a.max[axis] > b.min[axis])) return false;
    return true;
}
