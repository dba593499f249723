/*
 * Grows a bounding rectangle point by point and turns it, together with the part frame, into the
 * offset, scale and depth at which a path's mesh is placed.
 */
#include "cnc/plugin/path_placement.h"

#include <algorithm>

void TPlateBounds::add(const float2& p) {
    // The first point sets both corners. Without the empty flag, the zero defaults would stay
    // inside every rectangle.
    if (empty) {
        minx = maxx = p.x;
        miny = maxy = p.y;
        empty = false;
        return;
    }
    minx = std::min(minx, p.x);
    miny = std::min(miny, p.y);
    maxx = std::max(maxx, p.x);
    maxy = std::max(maxy, p.y);
}

TMeshPlacement path_mesh_placement(const TPartFrame& frame, const TPlateBounds& bounds, double depth,
                                   double depth_end) {
    const double Gx = frame.G.x, Gy = frame.G.y, Gz = frame.G.z;
    TMeshPlacement out;
    if (!frame.mirrored) {
        // Unmirrored and unrotated, x is min(minx, 0) - Gx. With minx = -10 and Gx = 600 that
        // gives -610. With minx = 5 it gives -600, because the corner is never taken above 0.
        out.position.x = frame.rotated ? -std::max(bounds.maxy, Gy) : std::min(bounds.minx, 0.0) - Gx;
        out.position.y = frame.rotated ? std::min(bounds.minx, 0.0) - Gx : std::min(bounds.miny, 0.0) - Gy;
    } else {
        out.position.x = frame.rotated ? -std::max(bounds.maxy, Gy) : -std::max(bounds.maxx, Gx);
        out.position.y = frame.rotated ? -std::max(bounds.maxx, Gx) : std::min(bounds.miny, 0.0) - Gy;
    }
    out.position.z = -Gz / 2;
    // depth_end is tested after depth, so when both exceed Gz the end depth wins even if it is the
    // smaller one. For example, Gz = 18, depth = 25 and depth_end = 20 give 9 - 20 = -11.
    if (depth > Gz) out.position.z = Gz / 2 - depth;
    if (depth_end > Gz) out.position.z = Gz / 2 - depth_end;
    out.scale = float3(2, 2, 1);
    return out;
}
