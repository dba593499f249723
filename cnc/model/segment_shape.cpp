#include "cnc/model/segment_shape.h"

#include <cmath>
#include <numbers>

namespace {

double distance(const float2& a, const float2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::string shapeless_reason(ISegmentCNC& segment) {
    // Path groups answer as segments too; their shape is their members'. Asking a group for its
    // points would evaluate values it does not have and raise its error flag.
    if (const auto arc = query<IArcCNC>(&segment)) {
        const double radius = distance(segment.get_origin_pointStart(), arc->get_origin_pointCenter());
        if (radius < shape_tolerance) return "zero-radius arc";
        if (radius * std::fabs(arc->get_workingAngle()) * std::numbers::pi / 180 < shape_tolerance)
            return "arc of no sweep";
        return {};
    }
    if (const auto bezier = query<IBezierCNC>(&segment)) {
        const float2 start = segment.get_origin_pointStart();
        for (const float2& p : {bezier->get_origin_P2(), bezier->get_origin_P3(), segment.get_origin_pointEnd()})
            if (distance(start, p) >= shape_tolerance) return {};
        return "Bezier curve of coincident points";
    }
    if (!supports<ILineCNC>(&segment)) return {};
    return distance(segment.get_origin_pointStart(), segment.get_origin_pointEnd()) < shape_tolerance
               ? "zero-length line"
               : std::string();
}
