#pragma once
// 3x3 matrix of a homogeneous 2-D transform.
#include "base/square_matrix.h"
#include "base/vector_types.h"

struct float3x3 : square_matrix<float3x3, float3, 3> {
    // Row 0 times sx, row 1 times sy.
    void scale(double s) { scale(s, s); }
    void scale(const float2& s) { scale(s.x, s.y); }
    void scale(double sx, double sy);
    // Counter-clockwise by the angle in radians.
    void rotate(double angle);
    // Into the frame whose axes are x_axis and y_axis (normalized; a zero axis raises EZeroDivide).
    void rotate(const float2& x_axis, const float2& y_axis);
    void translate(const float2& t) { translate(t.x, t.y); }
    void translate(double dx, double dy);
};

static_assert(sizeof(float3x3) == 9 * sizeof(double));

// The point (x, y, 1) transformed and divided by its third component (EZeroDivide when that is 0);
// p * m uses the transposed matrix.
float2 operator*(const float3x3& m, const float2& p);
float2 operator*(const float2& p, const float3x3& m);
