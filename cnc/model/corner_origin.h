#pragma once
// Coordinates of a work are given from its working corner of the board; the origin points
// measure them from the board's left-bottom corner instead, on the current plate (plate_size).
#include "base/vector_types.h"
#include "cnc/model/model_enums.h"

// `total` is the element's total offset plus its point. From a right corner x counts back from
// the plate's length, from a top corner y from its width; z stays.
float2 origin_from_corner(const float2& total, TCorner corner);
float3 origin_from_corner(const float3& total, TCorner corner);
