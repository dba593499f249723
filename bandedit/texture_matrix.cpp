#include "bandedit/texture_matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/math_fpu.h"
#include "base/tolerant_equal.h"

namespace {
bool is_zero(double x) { return std::fabs(x) <= double_tolerance; }
}  // namespace

TTextureTransform decompose_texture_matrix(const float4x4& matrix) {
    float4x4 m = matrix;
    TTextureTransform t;
    const double sx = std::hypot(m(0, 0), m(0, 1), m(0, 2));
    const double sy = std::hypot(m(1, 0), m(1, 1), m(1, 2));
    if (!is_zero(sx) && !is_zero(sy)) {
        t.scale_x = checked_quotient(1 / std::fabs(sx));
        t.scale_y = checked_quotient(1 / std::fabs(sy));
    }
    m.scale(t.scale_x, t.scale_y, 1);

    t.mirrored = tolerant_equal(m(0, 1), m(1, 0)) && tolerant_equal(m(0, 0), -m(1, 1));
    if (t.mirrored) m.scale(-1, 1, 1);

    // Rounding in the normalisation can carry the cosine a hair past +-1 (a block turned by
    // half a turn), where arccos has no value.
    t.angle = std::acos(std::clamp(m(0, 0), -1.0, 1.0));
    if (m(1, 0) < 0) t.angle = -t.angle;

    m.rz(-t.angle);
    t.translation = float2(m(0, 3), m(1, 3));

    if (t.angle < 0) t.angle += 2 * std::numbers::pi;
    return t;
}
