/*
 * Checks the small vector types: float2, float3 and float4 with double-precision components, and
 * the half types with single-precision ones. The tests cover which conversions are implicit,
 * division that raises EZeroDivide on a non-finite result, equality within a tolerance, rounding
 * to the integer TPoint, arithmetic, and the free functions cross, dot, normalize, dehomogenize,
 * min_corner and max_corner. The static_asserts check conversions at compile time, so a wrong
 * conversion stops the build.
 */
#include "base/math_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "base/tests/expect_vector.h"

namespace {

const double nan = std::nan("");

// Widening to double precision is implicit, narrowing to single precision is not.
static_assert(std::is_convertible_v<half3, float3>);
static_assert(!std::is_convertible_v<float3, half3>);
// A float3 becomes a float4 only through an explicit conversion, which sets the fourth component
// to 1, as ArithmeticAndConversions shows.
static_assert(!std::is_convertible_v<float3, float4>);

// Division by a scalar multiplies by its reciprocal and checks only that reciprocal, while
// division by a vector checks each quotient. So a NaN in the dividend raises with a vector divisor
// but passes through with a scalar one.
TEST(MathVector, DivisionRaisesOnNonFiniteReciprocalOrQuotient) {
    EXPECT_THROW(float2(1, 2) / 0.0, EZeroDivide);
    EXPECT_THROW(float2(1, 2) / float2(1, 0), EZeroDivide);
    EXPECT_THROW(float2(nan, 1) / float2(1, 1), EZeroDivide);
    EXPECT_THROW(float3(1, 2, 3) / nan, EZeroDivide);
    // A half divides by the reciprocal rounded to single precision, which overflows here.
    EXPECT_THROW(half2(1, 2) / 1e-300, EZeroDivide);

    // Only the reciprocal of a scalar divisor is tested.
    const float2 q = float2(nan, 1) / 1.0;
    EXPECT_TRUE(std::isnan(q.x));
    EXPECT_EQ(q.y, 1);
    EXPECT_VEC_NEAR(float4(2, 4, 6, 8) / 2.0, float4(1, 2, 3, 4));
    EXPECT_VEC_NEAR(float2(6, 8) / float2(3, -4), float2(2, -2));
}

// Components are compared within a tolerance taken relative to the smaller magnitude, with an
// absolute floor near zero. The cases bracket both bounds: 1e-12 from zero is equal and 2e-12 is
// not, and at 1e6 a gap of 1e-7 is equal and 1e-5 is not. NaN equals nothing, and != is the exact
// negation of ==.
TEST(MathVector, EqualityWithinTolerance) {
    struct Case {
        double a, b;
        bool equal;
    };
    const Case doubles[] = {
        {1, 1 + 1e-13, true},
        {1, 1.001, false},
        {0, 1e-12, true},       // the absolute floor near zero
        {0, 2e-12, false},
        {1e6, 1e6 + 1e-7, true},  // relative to the smaller magnitude
        {1e6, 1e6 + 1e-5, false},
        {nan, nan, false},
    };
    for (const Case& c : doubles) {
        EXPECT_EQ(float2(c.a, 2) == float2(c.b, 2), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(float4(0, 0, 0, c.a) != float4(0, 0, 0, c.b), !c.equal) << c.a << " " << c.b;
    }
    // The half types use a looser tolerance: 1.00005 equals 1, but 2e-4 does not equal 0.
    const Case singles[] = {{1, 1.00005, true}, {1, 1.001, false}, {1000, 1000.05, true}, {0, 2e-4, false}};
    for (const Case& c : singles) EXPECT_EQ(half2(c.a, 2) == half2(c.b, 2), c.equal) << c.a << " " << c.b;
}

// Conversion to TPoint rounds ties to even, so 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. NaN
// becomes 0, and 1e20 and minus infinity saturate at the ends of the int32 range.
TEST(MathVector, IntegerPointRoundsHalfToEvenWithDefinedLimits) {
    struct Case {
        double x, y;
        int32_t px, py;
    };
    const Case cases[] = {
        {2.5, -1.5, 2, -2},
        {3.5, -0.5, 4, 0},
        {0.49, -2.51, 0, -3},
        {nan, 1e20, 0, INT32_MAX},
        {-std::numeric_limits<double>::infinity(), 0, INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        const TPoint from_double = float2(c.x, c.y);
        EXPECT_EQ(from_double, (TPoint{c.px, c.py})) << c.x << " " << c.y;
    }
    const TPoint from_half = half2(2.5, -1.5);
    EXPECT_EQ(from_half, (TPoint{2, -2}));
    const float2 back = TPoint{3, -4};
    EXPECT_EQ(back, float2(3, -4));
}

TEST(MathVector, ArithmeticAndConversions) {
    EXPECT_VEC_NEAR(float3(1, 2, 3) + float3(4, 5, 6), float3(5, 7, 9));
    EXPECT_VEC_NEAR(float3(1, 2, 3) - float3(4, 5, 6), float3(-3, -3, -3));
    EXPECT_VEC_NEAR(float3(1, 2, 3) * float3(4, 5, 6), float3(4, 10, 18));
    EXPECT_VEC_NEAR(2.0 * float2(1, -2), float2(2, -4));
    EXPECT_VEC_NEAR(-float2(1, -2), float2(-1, 2));
    EXPECT_VEC_NEAR(float4(float3(1, 2, 3)), float4(1, 2, 3, 1));
    EXPECT_VEC_NEAR(make_float3(float2(1, 2), 3), float3(1, 2, 3));
    // A scalar converts to a vector with that value in every component.
    const float2 every = 7.0;
    EXPECT_VEC_NEAR(every, float2(7, 7));

    // The narrowing cast rounds each component to single precision, so x comes out as exactly
    // 0.1f.
    EXPECT_EQ(static_cast<half2>(float2(0.1, 0)).x, 0.1f);

    float3 v(1, 2, 3);
    v.q() = 9;
    v[1] = 8;
    EXPECT_VEC_NEAR(v, float3(1, 8, 9));
}

TEST(MathVector, FreeFunctions) {
    // cross follows the right-hand rule, so x cross y is z. For the second case, (1, 2, 3) cross
    // (4, 5, 6) is (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_VEC_NEAR(cross(float3(1, 0, 0), float3(0, 1, 0)), float3(0, 0, 1));
    EXPECT_VEC_NEAR(cross(float3(1, 2, 3), float3(4, 5, 6)), float3(-3, 6, -3));
    EXPECT_EQ(dot(float2(1, 2), float2(3, -4)), -5);
    EXPECT_VEC_NEAR(normalize(float2(3, 4)), float2(0.6, 0.8));
    EXPECT_VEC_NEAR(normalize(float3(0, 0, -2)), float3(0, 0, -1));
    // dehomogenize divides by the last component and drops it, so (2, 4, 2) gives (1, 2).
    EXPECT_VEC_NEAR(dehomogenize(float3(2, 4, 2)), float2(1, 2));
    EXPECT_VEC_NEAR(dehomogenize(float4(2, 4, 6, 2)), float3(1, 2, 3));

    // A zero or NaN length, and a zero last component, raise just as division does.
    EXPECT_THROW(normalize(float3(0, 0, 0)), EZeroDivide);
    EXPECT_THROW(normalize(float2(nan, 1)), EZeroDivide);
    EXPECT_THROW(dehomogenize(float3(1, 1, 0)), EZeroDivide);
    EXPECT_THROW(dehomogenize(float4(1, 1, 1, 0)), EZeroDivide);

    const std::vector<float2> points{{3, -1}, {-2, 5}, {0, 0}};
    // The corners take the minimum and maximum of each component separately, so (-2, -1) mixes two
    // different points. An empty input raises EListError.
    EXPECT_VEC_NEAR(min_corner(points), float2(-2, -1));
    EXPECT_VEC_NEAR(max_corner(points), float2(3, 5));
    EXPECT_THROW(min_corner({}), EListError);
    EXPECT_THROW(max_corner({}), EListError);
}

}  // namespace
