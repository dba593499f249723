/*
 * Checks that `decompose_texture_matrix` reads a grain angle, a mirror flag and two scales from
 * the first two rows of a 4x4 texture matrix. Rotations, scaled rotations and a mirrored matrix
 * must give the same angle whatever the row lengths, always in the range 0 to 2π. A collapsed row,
 * inverse row lengths as scales and a NaN input are covered too.
 */
#include "bandedit/texture_matrix.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "base/math_fpu.h"

namespace {

constexpr double pi = std::numbers::pi;

// Starts from the identity and replaces only rows 0 and 1, the rows the decomposition reads.
float4x4 texture(const float4& row0, const float4& row1) {
    float4x4 m = float4x4::identity();
    m.rows[0] = row0;
    m.rows[1] = row1;
    return m;
}

TEST(TextureMatrix, TheAngleOfTheGrainWhateverTheScale) {
    struct Case {
        float4 row0, row1;
        double angle;
        bool mirrored;
    };
    // Scaling must not move the angle: (0, -4) and (0.25, 0) normalise to (0, -1) and (1, 0), the
    // same π/2 as the unscaled case. (1, 0) with (0, -1) flips one axis, so it reads as mirrored
    // at π rather than as a rotation.
    const Case cases[] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}, 0, false},
        {{0, -1, 0, 0}, {1, 0, 0, 0}, pi / 2, false},
        {{0, -4, 0, 0}, {0.25, 0, 0, 0}, pi / 2, false},
        {{0, 1, 0, 0}, {-1, 0, 0, 0}, 3 * pi / 2, false},
        {{0, 3, 0, 0}, {-7, 0, 0, 0}, 3 * pi / 2, false},
        {{-1, 0, 0, 0}, {0, -1, 0, 0}, pi, false},
        {{1, 0, 0, 0}, {0, -1, 0, 0}, pi, true},
        {{std::cos(pi / 6), -std::sin(pi / 6), 0, 0}, {std::sin(pi / 6), std::cos(pi / 6), 0, 0}, pi / 6, false},
        // A collapsed row leaves the other unscaled; its cosine is cut to -1 rather than giving NaN.
        {{-3, 0, 0, 0}, {0, 0, 0, 0}, pi, false},
    };
    for (const Case& c : cases) {
        const TTextureTransform t = decompose_texture_matrix(texture(c.row0, c.row1));
        EXPECT_NEAR(t.angle, c.angle, 1e-12) << c.row0[0] << " " << c.row0[1];
        EXPECT_EQ(t.mirrored, c.mirrored) << c.row0[0] << " " << c.row0[1];
        EXPECT_GE(t.angle, 0);
        EXPECT_LT(t.angle, 2 * pi);
    }
}

TEST(TextureMatrix, ScalesAreTheInverseRowLengths) {
    // Row lengths 4 and 0.25 invert to scales 0.25 and 4.
    const TTextureTransform t = decompose_texture_matrix(texture({0, -4, 0, 0}, {0.25, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(t.scale_x, 0.25);
    EXPECT_DOUBLE_EQ(t.scale_y, 4);
}

TEST(TextureMatrix, ANanRowRaises) {
    // A NaN in a row raises `EZeroDivide` rather than returning a NaN angle.
    EXPECT_THROW(decompose_texture_matrix(texture({std::nan(""), 0, 0, 0}, {0, 1, 0, 0})), EZeroDivide);
}

}  // namespace
