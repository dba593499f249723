/*
 * Builds 3-D transforms on a float4x4 in place. scale, rx, ry, rz and translate combine rows
 * directly, which multiplies the new transform on the left. The frame and axis-angle rotations and
 * the projections build a full matrix and hand it to premultiply. lookat composes a translation by
 * the negated eye with a rotation into the camera frame. Every projection entry passes through
 * checked_quotient before premultiply runs, so if checked_quotient raises, the matrix is left
 * unchanged.
 */
#include "base/float4x4.h"

#include <cmath>
#include <numbers>

#include "base/vector_functions.h"

float4x4::operator float3x3() const {
    float3x3 m;
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) m(r, c) = (*this)(r, c);
    return m;
}

void float4x4::scale(double sx, double sy, double sz) {
    rows[0] = rows[0] * sx;
    rows[1] = rows[1] * sy;
    rows[2] = rows[2] * sz;
}

namespace {

// Turns the rows a and b of a matrix by the angle: a := c·a - s·b, b := s·a + c·b.
void turn_rows(float4& a, float4& b, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const float4 a0 = a;
    const float4 b0 = b;
    a = c * a0 - s * b0;
    b = s * a0 + c * b0;
}

}  // namespace

void float4x4::rx(double angle) {
    turn_rows(rows[1], rows[2], angle);
}

void float4x4::ry(double angle) {
    // The order (2, 0) gives row 0 = c·x + s·z and row 2 = c·z - s·x, which is the right-handed
    // sign about y.
    turn_rows(rows[2], rows[0], angle);
}

void float4x4::rz(double angle) {
    turn_rows(rows[0], rows[1], angle);
}

void float4x4::rotate(const float3& x_axis, const float3& y_axis, const float3& z_axis) {
    const float3 nx = normalize(x_axis);
    const float3 ny = normalize(y_axis);
    const float3 nz = normalize(z_axis);
    float4x4 r;
    r.rows[0] = float4(nx.x, nx.y, nx.z, 0);
    r.rows[1] = float4(ny.x, ny.y, ny.z, 0);
    r.rows[2] = float4(nz.x, nz.y, nz.z, 0);
    r.rows[3] = float4(0, 0, 0, 1);
    premultiply(r);
}

void float4x4::rotate(const float3& axis, double angle) {
    const float3 a = normalize(axis);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1 - c;
    float4x4 r;
    // The axis-angle matrix: for the axis (0, 0, 1), rows 0 and 1 become (c, -s, 0) and (s, c, 0),
    // the same as rz.
    r.rows[0] = float4(a.x * a.x * t + c, a.x * a.y * t - a.z * s, a.x * a.z * t + a.y * s, 0);
    r.rows[1] = float4(a.x * a.y * t + a.z * s, a.y * a.y * t + c, a.y * a.z * t - a.x * s, 0);
    r.rows[2] = float4(a.x * a.z * t - a.y * s, a.y * a.z * t + a.x * s, a.z * a.z * t + c, 0);
    r.rows[3] = float4(0, 0, 0, 1);
    premultiply(r);
}

void float4x4::translate(double dx, double dy, double dz) {
    rows[0] = rows[0] + dx * rows[3];
    rows[1] = rows[1] + dy * rows[3];
    rows[2] = rows[2] + dz * rows[3];
}

void float4x4::lookat(double eyex, double eyey, double eyez, double centerx, double centery, double centerz,
                      double upx, double upy, double upz) {
    const float3 eye(eyex, eyey, eyez);
    const float3 f = normalize(float3(centerx, centery, centerz) - eye);
    // If up is parallel to the view direction, the cross product is zero and normalize receives a
    // zero vector.
    const float3 s = normalize(cross(f, float3(upx, upy, upz)));
    const float3 u = normalize(cross(s, f));
    // The translation is applied first, so a point is moved by -eye and then turned. The third row
    // is -f, so the eye looks down -z.
    translate(-eye);
    rotate(s, u, -f);
}

void float4x4::ortho(double left, double right, double bottom, double top, double znear, double zfar) {
    float4x4 o = identity();
    // For left 0 and right 4: o(0, 0) = 0.5 and o(0, 3) = -1, so x = 0 maps to -1 and x = 4 maps
    // to 1. Equal bounds give a non-finite quotient.
    o(0, 0) = checked_quotient(2 / (right - left));
    o(1, 1) = checked_quotient(2 / (top - bottom));
    // For znear 1 and zfar 3: o(2, 2) = -1 and o(2, 3) = -2, so z = -1 maps to -1 and z = -3 maps
    // to 1.
    o(2, 2) = checked_quotient(-2 / (zfar - znear));
    o(0, 3) = checked_quotient(-(right + left) / (right - left));
    o(1, 3) = checked_quotient(-(top + bottom) / (top - bottom));
    o(2, 3) = checked_quotient(-(zfar + znear) / (zfar - znear));
    premultiply(o);
}

void float4x4::frustum(double left, double right, double bottom, double top, double znear, double zfar) {
    float4x4 f = identity();
    f(0, 0) = checked_quotient(2 * znear / (right - left));
    f(1, 1) = checked_quotient(2 * znear / (top - bottom));
    f(0, 2) = checked_quotient((right + left) / (right - left));
    f(1, 2) = checked_quotient((top + bottom) / (top - bottom));
    f(2, 2) = checked_quotient(-(zfar + znear) / (zfar - znear));
    f(2, 3) = checked_quotient(-2 * zfar * znear / (zfar - znear));
    // This row makes w = -z, so dehomogenize divides by the depth in front of the eye.
    f(3, 2) = -1;
    f(3, 3) = 0;
    premultiply(f);
}

void float4x4::perspective(double fovy, double aspect, double znear, double zfar) {
    // fovy·π/360 is half the field of view in radians: for 90 degrees, tan(π/4) = 1, so ymax
    // equals znear.
    const double ymax = znear * std::tan(fovy * std::numbers::pi / 360);
    frustum(-ymax * aspect, ymax * aspect, -ymax, ymax, znear, zfar);
}

float4x4 operator/(const float4x4& m, double s) {
    // For s = 0 the reciprocal is not finite, and checked_quotient receives it.
    return m * checked_quotient(1 / s);
}

float4x4 operator*(const float4x4& m, double s) {
    float4x4 r;
    for (std::size_t i = 0; i < 4; ++i) r.rows[i] = m.rows[i] * s;
    return r;
}

float3 operator*(const float4x4& m, const float3& p) {
    return dehomogenize(m * float4(p));
}

float3 operator*(const float3& p, const float4x4& m) {
    return dehomogenize(float4(p) * m);
}
