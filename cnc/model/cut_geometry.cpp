/*
 * Computes the plan and 3-D shapes the view draws for cuts. Pure helpers on points build the band
 * of a straight cut, the two points across an arc at a given point, a direction arrow and a Bezier
 * polyline whose depth ramps along it. Thin wrappers read start, end, width, compensation and
 * depth from the segment interfaces and pass them through. Every direction comes from
 * unit_direction, so a zero-length segment carries NaN into everything built from it.
 */
#include "cnc/model/cut_geometry.h"

#include <cmath>
#include <limits>

#include "base/curve_flattening.h"
#include "base/polyline_simplification.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr double degrees_to_radians = 0.017453292519943295;
// Spacing handed to flatten_arc by arc_first_step, so the arrow points at the arc's first
// flattened step.
constexpr double arc_marker_step = 0.09;
constexpr int bezier_steps = 64;
constexpr double bezier_tolerance = 0.01;

template <class P>
TBandCorners<float3> at_height(const TBandCorners<P>& band, double z) {
    return {make_float3(band.c1, z), make_float3(band.c2, z), make_float3(band.c3, z), make_float3(band.c4, z)};
}

}  // namespace

float2 unit_direction(const float2& s, const float2& e) {
    const float2 d = e - s;
    const double length = std::hypot(d.x, d.y);
    // The negated test also catches a NaN length, so both coincident points and NaN input give a
    // NaN direction. Example: s=(0,0), e=(3,4) gives length 5 and (0.6, 0.8).
    if (!(length > 0)) return float2(std::numeric_limits<double>::quiet_NaN());
    return {d.x / length, d.y / length};
}

float2 left_normal(const float2& s, const float2& e) {
    const float2 u = unit_direction(s, e);
    return {-u.y, u.x};
}

TBandCorners<float2> band_corners(const float2& s, const float2& e, TCorrection correction, double w) {
    const float2 n = left_normal(s, e);
    // Example: s=(0,0), e=(10,0), w=6, so n=(0,1). Central gives (0,3), (0,-3), (10,3), (10,-3).
    // Right keeps s and e as the left corners and puts the right ones at y=-6. Every other value,
    // left included, puts the left corners at y=+6 and keeps s and e as the right ones.
    switch (correction) {
        case corrCentral: {
            const float2 h = n * (w / 2);
            return {s + h, s - h, e + h, e - h};
        }
        case corrRight:
            return {s, s - n * w, e, e - n * w};
        default:
            return {s + n * w, s, e + n * w, e};
    }
}

float2 offset_point(const float2& s, const float2& e, TCorrection correction, double w) {
    switch (correction) {
        case corrLeft:
            return s + left_normal(s, e) * w;
        case corrRight:
            return s - left_normal(s, e) * w;
        // Central and any other compensation leave the tool on s.
        default:
            return s;
    }
}

// Same as (a + b) / 2: a=(0,0), b=(4,2) gives (2,1).
float2 midpoint(const float2& a, const float2& b) { return a - (a - b) * 0.5; }

TCutEdgePoints arc_edge_points(const float2& p, const float2& c, double w, TCorrection correction, double angle,
                               TCorner working_corner, double depth) {
    // r points from p towards the centre, so inner is the point nearer c, and a negative angle
    // negates k and so exchanges inner and outer. Example: p=(10,0), c=(0,0), w=4, central, angle
    // 90 gives k=2, inner=(8,0), outer=(12,0); with angle -90, inner is (12,0).
    const float2 r = unit_direction(p, c);
    double k = correction == corrCentral ? w / 2 : w;
    if (angle < 0) k = -k;
    const float3 point = make_float3(p, depth);
    const float3 inner = make_float3(p + r * k, depth);
    const float3 outer = make_float3(p - r * k, depth);
    // The corners aRB and aLT mirror the arc in one axis, which swaps its two sides.
    const bool direct = working_corner == aLB || working_corner == aRT;
    switch (correction) {
        case corrCentral:
            return direct ? TCutEdgePoints{inner, outer} : TCutEdgePoints{outer, inner};
        case corrLeft:
            // A left compensation keeps p as q2 and moves q1 across the cut; every other
            // non-central value keeps p as q1.
            return {direct ? inner : outer, point};
        default:
            return {point, direct ? outer : inner};
    }
}

TDirectionMarker direction_marker(const float2& s, const float2& towards, double z) {
    const float2 u = unit_direction(s, towards);
    const float2 n{-u.y, u.x};
    return {make_float3(s + n * 2.0, z), make_float3(s - n * 2.0, z), make_float3(s + u * 10.0, z)};
}

float2 arc_first_step(const float2& s, const float2& c, double working_angle) {
    // The angle is negated and turned into radians before flattening; element [1] is the first
    // flattened point after s.
    return flatten_arc(s, c, -working_angle * degrees_to_radians, arc_marker_step)[1];
}

std::vector<float3> bezier_polyline3d(const float2& p1, const float2& p2, const float2& p3, const float2& p4,
                                      double d0, double d1) {
    const std::vector<float2> points = simplify(bezier_tolerance, flatten_bezier(p1, p2, p3, p4, bezier_steps));
    std::vector<float3> result;
    result.reserve(points.size());
    // A single point would divide by zero, so the divisor falls back to 1 and that point gets d0.
    // Example: 5 points with d0=0, d1=8 give depths 0, 2, 4, 6, 8.
    const double last = points.size() > 1 ? static_cast<double>(points.size() - 1) : 1.0;
    for (std::size_t i = 0; i < points.size(); ++i)
        result.push_back(make_float3(points[i], d0 + static_cast<double>(i) * (d1 - d0) / last));
    return result;
}

TBandCorners<float3> cut_corners(ISegmentCNC& segment) {
    const auto band = band_corners(segment.get_origin_pointStart(), segment.get_origin_pointEnd(),
                                   segment.get_workingCorrection(), segment.get_thicknes());
    return at_height(band, segment.get_depth());
}

TCutEdgePoints cut_edge_points(IArcCNC& arc, const float2& p, const float2& c) {
    double w = arc.get_thicknes();
    TCorrection correction = arc.get_workingCorrection();
    // The override needs both membership and a top group that answers IOutlineGroupCNC as one
    // outline. Otherwise, or when the query fails, the arc's own width and compensation stand.
    // Angle, corner and depth always come from the arc.
    if (arc.is_in_outline()) {
        const auto outline = query<IOutlineGroupCNC>(arc.get_top_group());
        if (outline && outline->get_oneOutline()) {
            w = outline->get_thicknes();
            correction = outline->get_workingCorrection();
        }
    }
    return arc_edge_points(p, c, w, correction, arc.get_angle(), arc.get_workingCorner(), arc.get_depth());
}

TDirectionMarker line_direction_marker(ISegmentCNC& segment) {
    return direction_marker(segment.get_origin_pointStart(), segment.get_origin_pointEnd(), segment.get_depth());
}

TDirectionMarker arc_direction_marker(IArcCNC& arc) {
    const float2 s = arc.get_origin_pointStart();
    const float2 step = arc_first_step(s, arc.get_origin_pointCenter(), arc.get_workingAngle());
    return direction_marker(s, step, plate_size.z - arc.get_depth());
}

std::vector<float3> bezier_to_polyline3d(IBezierCNC& bezier) {
    return bezier_polyline3d(bezier.get_origin_pointStart(), bezier.get_origin_P2(), bezier.get_origin_P3(),
                             bezier.get_origin_pointEnd(), bezier.get_depth(), bezier.get_depthEnd());
}
