#include "cnc/view/view_flattening.h"

#include <cmath>

#include "base/curve_flattening.h"

std::vector<float2> flatten_view_arc(const float2& start, const float2& center, double angle, double step) {
    const double widest = std::fabs(angle) / max_view_arc_segments;
    if (std::isfinite(widest) && widest > std::fabs(step)) step = widest;
    return flatten_arc(start, center, angle, step);
}
