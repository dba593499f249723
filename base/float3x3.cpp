/*
 * Applies 2-D transforms to a float3x3 in place. scale, rotate by angle and translate combine
 * rows, which multiplies the new transform on the left of the old one. The frame rotation builds
 * the matrix of normalized axes and passes it to premultiply.
 */
#include "base/float3x3.h"

#include <cmath>

#include "base/vector_functions.h"

void float3x3::scale(double sx, double sy) {
    rows[0] = rows[0] * sx;
    rows[1] = rows[1] * sy;
}

void float3x3::rotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both rows are saved because each new row needs the old values of both.
    const float3 r0 = rows[0];
    const float3 r1 = rows[1];
    rows[0] = c * r0 - s * r1;
    rows[1] = s * r0 + c * r1;
}

void float3x3::rotate(const float2& x_axis, const float2& y_axis) {
    float3x3 r;
    r.rows[0] = make_float3(normalize(x_axis), 0);
    r.rows[1] = make_float3(normalize(y_axis), 0);
    r.rows[2] = float3(0, 0, 1);
    premultiply(r);
}

void float3x3::translate(double dx, double dy) {
    // From identity, translate(2, 3) gives row 0 = (1, 0, 2) and row 1 = (0, 1, 3).
    rows[0] = rows[0] + dx * rows[2];
    rows[1] = rows[1] + dy * rows[2];
}

float2 operator*(const float3x3& m, const float2& p) {
    return dehomogenize(m * make_float3(p, 1));
}

float2 operator*(const float2& p, const float3x3& m) {
    return dehomogenize(make_float3(p, 1) * m);
}
