/*
 * Checks the float4x4 and float3x3 matrices: the order in which products apply, the in-place
 * transform methods, right-handed rotations, row-vector products, clear and equality within a
 * tolerance. It also checks the ortho, frustum and perspective projections, lookat, and the errors
 * raised on degenerate input. The helpers translation, scaling and numbered build starting
 * matrices. numbered has no symmetry, so a swapped index or a transposed product shows up in its
 * results.
 */
#include "base/math_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "base/tests/expect_vector.h"

namespace {

constexpr double pi = std::numbers::pi;

float4x4 translation(double dx, double dy, double dz) {
    float4x4 m = float4x4::identity();
    m.translate(dx, dy, dz);
    return m;
}

float4x4 scaling(double s) {
    float4x4 m = float4x4::identity();
    m.scale(s);
    return m;
}

float4x4 numbered() {
    float4x4 m;
    // Fills the matrix with 1 to 16 in the order that element() indexes it.
    for (std::size_t i = 0; i < 16; ++i) m.element(i) = static_cast<double>(i + 1);
    return m;
}

// a * b applies a first and b second. The origin is moved to (1, 0, 0) and then scaled to (2, 0,
// 0); in the other order it is scaled, staying at 0, and then moved to (1, 0, 0).
TEST(Matrix, ProductAppliesLeftOperandFirst) {
    const float4x4 a = translation(1, 0, 0);
    const float4x4 b = scaling(2);
    const float4 origin(0, 0, 0, 1);
    EXPECT_VEC_NEAR((a * b) * origin, float4(2, 0, 0, 1));
    EXPECT_VEC_NEAR((b * a) * origin, float4(1, 0, 0, 1));

    // Element (r, c) of a * b is the sum over k of b(r, k) * a(k, c), also for non-symmetric input.
    const float4x4 m = numbered();
    const float4x4 n = transpose(numbered()) * 0.5;
    const float4 v(1, -2, 3, -4);
    // Checks the same order on non-symmetric matrices, where a transposed product would give a
    // different result.
    EXPECT_VEC_NEAR((m * n) * v, n * (m * v));
    EXPECT_DOUBLE_EQ((m * n)(0, 1), n(0, 0) * m(0, 1) + n(0, 1) * m(1, 1) + n(0, 2) * m(2, 1) + n(0, 3) * m(3, 1));

    float3x3 a2 = float3x3::identity();
    // float3x3 applies products in the same order to 2D points.
    a2.translate(1, 0);
    float3x3 b2 = float3x3::identity();
    b2.scale(2);
    EXPECT_VEC_NEAR((a2 * b2) * float2(0, 0), float2(2, 0));
    EXPECT_VEC_NEAR((b2 * a2) * float2(0, 0), float2(1, 0));
}

// Each method composes after the transforms already in the matrix, so the point is first moved by
// (1, 0, 0) and then doubled. For p, (1, 0) is moved to (2, 2) and then turned a quarter turn to
// (-2, 2).
TEST(Matrix, TransformMethodsApplyAfterWhatIsThere) {
    float4x4 m = float4x4::identity();
    m.translate(1, 0, 0);
    m.scale(2, 2, 2);
    EXPECT_VEC_NEAR(m * float3(0, 0, 0), float3(2, 0, 0));

    float3x3 p = float3x3::identity();
    p.translate(float2(1, 2));
    p.rotate(pi / 2);
    EXPECT_VEC_NEAR(p * float2(1, 0), float2(-2, 2));
}

// A positive quarter turn about x takes y to z, about y takes z to x, and about z takes x to y.
// The length of the axis does not matter, and a third of a turn about (1, 1, 1) takes x to y.
TEST(Matrix, RotationsAreRightHanded) {
    struct Case {
        const char* name;
        std::function<void(float4x4&)> turn;
        float3 from, to;
    };
    const Case cases[] = {
        {"rx", [](float4x4& m) { m.rx(pi / 2); }, {0, 1, 0}, {0, 0, 1}},
        {"ry", [](float4x4& m) { m.ry(pi / 2); }, {0, 0, 1}, {1, 0, 0}},
        {"rz", [](float4x4& m) { m.rz(pi / 2); }, {1, 0, 0}, {0, 1, 0}},
        {"axis z", [](float4x4& m) { m.rotate(float3(0, 0, 3), pi / 2); }, {1, 0, 0}, {0, 1, 0}},
        {"axis x", [](float4x4& m) { m.rotate(float3(2, 0, 0), pi / 2); }, {0, 1, 0}, {0, 0, 1}},
        {"axis diagonal", [](float4x4& m) { m.rotate(float3(1, 1, 1), 2 * pi / 3); }, {1, 0, 0}, {0, 1, 0}},
        {"frame", [](float4x4& m) { m.rotate(float3(0, 1, 0), float3(-1, 0, 0), float3(0, 0, 1)); },
         {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float4x4 m = float4x4::identity();
        c.turn(m);
        EXPECT_VEC_NEAR(m * c.from, c.to);
    }
    float3x3 r = float3x3::identity();
    // With the two vectors given, the turn takes (1, 0) to (0, -1).
    r.rotate(float2(0, 1), float2(-1, 0));
    EXPECT_VEC_NEAR(r * float2(1, 0), float2(0, -1));
}

TEST(Matrix, RowVectorUsesTransposedMatrix) {
    const float4x4 m = numbered();
    // A row vector times m equals transpose(m) times the same column vector.
    EXPECT_VEC_NEAR(float4(1, 2, 3, 4) * m, transpose(m) * float4(1, 2, 3, 4));
    const float3x3 m3 = static_cast<float3x3>(m);
    EXPECT_VEC_NEAR(m3.row(2), float3(9, 10, 11));
    // (1, 0, 0) times m3 picks out its first row, (1, 2, 3).
    EXPECT_VEC_NEAR(float3(1, 0, 0) * m3, float3(1, 2, 3));
    EXPECT_VEC_NEAR(m.w(), float4(13, 14, 15, 16));
}

TEST(Matrix, ClearAndEquality) {
    float4x4 m = numbered();
    EXPECT_FALSE(m == float4x4::identity());
    // clear resets the matrix to identity, not to zeros.
    m.clear();
    EXPECT_TRUE(m == float4x4::identity());
    float3x3 m3 = static_cast<float3x3>(numbered());
    m3.clear();
    EXPECT_TRUE(m3 == float3x3::identity());

    float4x4 near = float4x4::identity();
    // Equality uses a tolerance: 1e-13 off the identity still compares equal, but 1e-6 does not.
    near(2, 3) = 1e-13;
    EXPECT_TRUE(near == float4x4::identity());
    near(2, 3) = 1e-6;
    EXPECT_TRUE(near != float4x4::identity());
}

TEST(Matrix, ProjectionsMapTheVolumeToTheUnitCube) {
    float4x4 o = float4x4::identity();
    // ortho maps the near corner (left, bottom, -near) to (-1, -1, -1) and the far corner (right,
    // top, -far) to (1, 1, 1).
    o.ortho(-2, 4, -1, 3, 1, 11);
    EXPECT_VEC_NEAR(o * float3(-2, -1, -1), float3(-1, -1, -1));
    EXPECT_VEC_NEAR(o * float3(4, 3, -11), float3(1, 1, 1));

    float4x4 f = float4x4::identity();
    f.frustum(-1, 1, -1, 1, 1, 10);
    EXPECT_VEC_NEAR(f * float3(-1, -1, -1), float3(-1, -1, -1));
    // At z = -10 the frustum's half width grows to 10, so (10, 10, -10) is its far corner and maps
    // to the corner of the cube.
    EXPECT_VEC_NEAR(f * float3(10, 10, -10), float3(1, 1, 1));

    float4x4 p = float4x4::identity();
    p.perspective(90, 1, 1, 10);
    // A 90 degree field of view with aspect 1 reaches 1 to each side at near plane 1, which is the
    // same volume as frustum(-1, 1, -1, 1, 1, 10).
    EXPECT_TRUE(p == f);
}

TEST(Matrix, DegenerateProjectionRaisesAndKeepsTheMatrix) {
    const float4x4 start = translation(1, 2, 3);
    float4x4 m = start;
    // Equal bounds, a NaN bound and a zero rotation axis each raise before anything is written, so
    // m still equals start.
    EXPECT_THROW(m.ortho(1, 1, -1, 1, 1, 10), EZeroDivide);
    EXPECT_THROW(m.ortho(-1, 1, -1, 1, 5, 5), EZeroDivide);
    EXPECT_THROW(m.frustum(-1, 1, 2, 2, 1, 10), EZeroDivide);
    EXPECT_THROW(m.frustum(-1, 1, -1, 1, 1, std::nan("")), EZeroDivide);
    EXPECT_THROW(m.rotate(float3(0, 0, 0), 1.0), EZeroDivide);
    EXPECT_TRUE(m == start);

    // The eye plane of a perspective projection has w = 0.
    float4x4 f = float4x4::identity();
    f.frustum(-1, 1, -1, 1, 1, 10);
    EXPECT_THROW(f * float3(1, 1, 0), EZeroDivide);
    EXPECT_THROW(start / 0.0, EZeroDivide);
    // Dividing a matrix by a scalar equals multiplying it by the reciprocal, and dividing by zero
    // raises.
    EXPECT_TRUE(start / 2.0 == start * 0.5);
}

TEST(Matrix, LookatMovesTheEyeToTheOriginLookingDownMinusZ) {
    float4x4 m = float4x4::identity();
    // lookat takes the eye, the centre and the up vector. The eye at (3, 0, 0) goes to the origin
    // and the centre ends up 3 along -z. Up (0, 0, 1) becomes +y, and the viewer's right, (0, 1,
    // 0) in the world, becomes +x.
    m.lookat(3, 0, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_VEC_NEAR(m * float3(3, 0, 0), float3(0, 0, 0));
    EXPECT_VEC_NEAR(m * float3(0, 0, 0), float3(0, 0, -3));
    EXPECT_VEC_NEAR(m * float3(3, 0, 1), float3(0, 1, 0));  // up stays up
    EXPECT_VEC_NEAR(m * float3(3, 1, 0), float3(1, 0, 0));  // viewer's right
}

}  // namespace
