/*
 * Converts a corner-relative point into the plate's left-bottom frame. For example, on an 800 by
 * 600 plate, (100,50) from the right-top corner becomes (700,550); z stays the same.
 */
#include "cnc/model/corner_origin.h"

#include "cnc/model/program_globals.h"

float2 origin_from_corner(const float2& total, TCorner corner) {
    float2 origin = total;
    if (corner == aRB || corner == aRT) origin.x = plate_size.x - total.x;
    if (corner == aRT || corner == aLT) origin.y = plate_size.y - total.y;
    return origin;
}

float3 origin_from_corner(const float3& total, TCorner corner) {
    float2 xy = origin_from_corner(float2(total.x, total.y), corner);
    return {xy.x, xy.y, total.z};
}
