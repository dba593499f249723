#pragma once
// The shapes drawn for the cuts of a program: the band a straight cut removes, the two points
// across a curved cut, the arrow showing a cut's direction and the flattened Bezier path with
// its depth ramp. Millimetres from the board's origin corner (the segments' get_origin_
// values); the callers convert to metres.
//
// Along a segment from s to e, u is the unit direction and n = (-u.y, u.x) the left normal
// (y up). A segment without length has no direction: its corners and markers come out NaN.
#include <vector>

#include "base/vector_types.h"
#include "cnc/model/model_enums.h"
#include "cnc/model/path_interfaces.h"

template <class P>
struct TBandCorners {
    P c1, c2, c3, c4;  // start left, start right, end left, end right of the band
};

struct TCutEdgePoints {
    float3 q1, q2;
};

// A triangle 4 mm wide at the start of a cut, its tip 10 mm along the direction of travel.
struct TDirectionMarker {
    float3 b1, b2, tip;
};

// The unit direction from s to e; NaN when the two coincide.
float2 unit_direction(const float2& s, const float2& e);
// The left normal of the direction from s to e.
float2 left_normal(const float2& s, const float2& e);

// The band of width w along the segment: centred on it, on its right or on its left.
TBandCorners<float2> band_corners(const float2& s, const float2& e, TCorrection correction, double w);
// Where the tool's centre runs at the start: s moved w to the side of the compensation.
float2 offset_point(const float2& s, const float2& e, TCorrection correction, double w);
float2 midpoint(const float2& a, const float2& b);

// The points across a cut of width w at the point p of an arc with centre c; see
// cut_edge_points for which side each one is.
TCutEdgePoints arc_edge_points(const float2& p, const float2& c, double w, TCorrection correction,
                               double angle, TCorner working_corner, double depth);
TDirectionMarker direction_marker(const float2& s, const float2& towards, double z);
// The first point after s of the arc about c through the working angle (degrees), flattened as
// the arc is drawn.
float2 arc_first_step(const float2& s, const float2& c, double working_angle);
// The Bezier curve flattened in 64 steps, simplified to 0.01 mm; the depth runs from d0 at the
// first to d1 at the last point, evenly over the point count.
std::vector<float3> bezier_polyline3d(const float2& p1, const float2& p2, const float2& p3, const float2& p4,
                                      double d0, double d1);

// The same read from the model.
TBandCorners<float3> cut_corners(ISegmentCNC& segment);  // a straight cut, at its depth
// A cut in an outline group that is one outline takes the group's width and compensation.
TCutEdgePoints cut_edge_points(IArcCNC& arc, const float2& p, const float2& c);
TDirectionMarker line_direction_marker(ISegmentCNC& segment);  // at the cut's depth
// At the height plate_size.z - depth, unlike the line's marker.
TDirectionMarker arc_direction_marker(IArcCNC& arc);
std::vector<float3> bezier_to_polyline3d(IBezierCNC& bezier);
