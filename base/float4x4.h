#pragma once
// 4x4 matrix of a homogeneous 3-D transform: the model's placements, the view and the projection.
// Angles are in radians, except the field of view of perspective (degrees).
#include "base/float3x3.h"
#include "base/square_matrix.h"
#include "base/vector_types.h"

struct float4x4 : square_matrix<float4x4, float4, 4> {
    constexpr float4& x() { return rows[0]; }
    constexpr float4& y() { return rows[1]; }
    constexpr float4& z() { return rows[2]; }
    constexpr float4& w() { return rows[3]; }
    constexpr const float4& x() const { return rows[0]; }
    constexpr const float4& y() const { return rows[1]; }
    constexpr const float4& z() const { return rows[2]; }
    constexpr const float4& w() const { return rows[3]; }

    // The upper-left 3x3 block.
    explicit operator float3x3() const;

    // Rows 0, 1, 2 times sx, sy, sz.
    void scale(double s) { scale(s, s, s); }
    void scale(const float3& s) { scale(s.x, s.y, s.z); }
    void scale(double sx, double sy, double sz);
    // Right-handed rotations about the x, y and z axis.
    void rx(double angle);
    void ry(double angle);
    void rz(double angle);
    // Into the frame whose axes are x_axis, y_axis, z_axis (normalized; a zero axis raises EZeroDivide).
    void rotate(const float3& x_axis, const float3& y_axis, const float3& z_axis);
    // About the axis through the origin (normalized; a zero axis raises EZeroDivide).
    void rotate(const float3& axis, double angle);
    void translate(const float3& t) { translate(t.x, t.y, t.z); }
    void translate(double dx, double dy, double dz);

    // The viewing transform of an eye looking at the centre with the given up direction.
    void lookat(double eyex, double eyey, double eyez, double centerx, double centery, double centerz,
                double upx, double upy, double upz);
    // Projections; a degenerate volume raises EZeroDivide and leaves the matrix unchanged.
    void ortho(double left, double right, double bottom, double top, double znear, double zfar);
    void frustum(double left, double right, double bottom, double top, double znear, double zfar);
    void perspective(double fovy, double aspect, double znear, double zfar);
};

static_assert(sizeof(float4x4) == 16 * sizeof(double));

// Every element times the reciprocal of s (EZeroDivide when that is not finite) or times s.
float4x4 operator/(const float4x4& m, double s);
float4x4 operator*(const float4x4& m, double s);

// The point (x, y, z, 1) transformed and divided by its fourth component (EZeroDivide when that
// is 0); p * m uses the transposed matrix.
float3 operator*(const float4x4& m, const float3& p);
float3 operator*(const float3& p, const float4x4& m);
