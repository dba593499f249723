#pragma once
// Host boxes (metres) compared in whole millimetres, as the overlap tests of parts and drilling
// meshes do.
#include "base/vector_types.h"

struct MillimetreBox {
    float3 min;
    float3 max;
};

// The box in millimetres, grown by `grow` millimetres on every side, each value then rounded
// to a whole millimetre (halves to even).
MillimetreBox rounded_millimetre_box(const float3& min_m, const float3& max_m, double grow = 0);

// Overlap with positive extent on every axis; boxes that only touch do not overlap.
bool boxes_overlap(const MillimetreBox& a, const MillimetreBox& b);
