#pragma once
// Equality of floating-point values in records, vectors and matrices: equal when they differ by
// at most the tolerance relative to the smaller magnitude, or by the tolerance itself near zero.
// NaN never compares equal.
#include <algorithm>
#include <cmath>

inline constexpr double double_tolerance = 1e-12;
inline constexpr double single_tolerance = 1e-4;

inline bool tolerant_equal(double a, double b, double tolerance = double_tolerance) {
    const double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * tolerance, tolerance);
    return std::fabs(a - b) <= eps;
}
