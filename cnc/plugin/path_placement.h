#pragma once
// Straight cuts, arcs and Bézier curves are drawn from the top face of the panel downwards and
// placed by one rule: the smallest corner of their bounds (and of the plate) for x and y, and
// for z the depth when the cut goes deeper than the panel.
#include "cnc/plugin/works_mesh.h"

// Magenta: milled cuts, arcs and Bézier curves.
inline constexpr TMeshColour path_colour{"0,9", "0,1", "0,9"};

// The smallest and largest x and y of a set of plate points.
struct TPlateBounds {
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    bool empty = true;

    void add(const float2& p);
    void add(const float3& p) { add(float2(p.x, p.y)); }
};

TMeshPlacement path_mesh_placement(const TPartFrame& frame, const TPlateBounds& bounds, double depth,
                                   double depth_end);
