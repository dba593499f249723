#pragma once
// The operators every vector record shares. Results are computed in double precision and stored
// in the record's component type; divisions follow the zero-division rule (a reciprocal or
// quotient that is not finite raises EZeroDivide); equality is component-wise within the
// tolerance of the component type.
#include <cstddef>
#include <type_traits>

#include "base/math_fpu.h"
#include "base/tolerant_equal.h"

// Base of a vector record V with N components of type T (CRTP). V provides operator[].
template <class V, class T, std::size_t N>
class vector_ops {
public:
    static constexpr std::size_t size = N;
    using component_type = T;

    friend constexpr V operator-(const V& a) {
        return generate([&](std::size_t i) { return -static_cast<double>(a[i]); });
    }
    friend constexpr V operator+(const V& a, const V& b) {
        return generate([&](std::size_t i) { return static_cast<double>(a[i]) + static_cast<double>(b[i]); });
    }
    friend constexpr V operator-(const V& a, const V& b) {
        return generate([&](std::size_t i) { return static_cast<double>(a[i]) - static_cast<double>(b[i]); });
    }
    friend constexpr V operator*(const V& a, const V& b) {
        return generate([&](std::size_t i) { return static_cast<double>(a[i]) * static_cast<double>(b[i]); });
    }
    friend constexpr V operator*(const V& a, double s) {
        return generate([&](std::size_t i) { return static_cast<double>(a[i]) * s; });
    }
    friend constexpr V operator*(double s, const V& a) { return a * s; }

    // Only the reciprocal is tested: (NaN, 1) / 1 is (NaN, 1).
    friend V operator/(const V& a, double s) {
        const T reciprocal = static_cast<T>(1.0 / s);
        checked_quotient(reciprocal);
        return a * static_cast<double>(reciprocal);
    }
    friend V operator/(const V& a, const V& b) {
        const V q = generate([&](std::size_t i) { return static_cast<double>(a[i]) / static_cast<double>(b[i]); });
        for (std::size_t i = 0; i < N; ++i) checked_quotient(q[i]);
        return q;
    }

    friend bool operator==(const V& a, const V& b) {
        constexpr double tolerance = std::is_same_v<T, float> ? single_tolerance : double_tolerance;
        for (std::size_t i = 0; i < N; ++i)
            if (!tolerant_equal(a[i], b[i], tolerance)) return false;
        return true;
    }

private:
    template <class F>
    static constexpr V generate(F component) {
        V r;
        for (std::size_t i = 0; i < N; ++i) r[i] = static_cast<T>(component(i));
        return r;
    }
};
