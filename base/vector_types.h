/*
 * Each record template stores its components as named fields and maps indices onto them, which is
 * all vector_ops needs to generate its operators. Constructors take doubles and cast them to the
 * component type, so half records round on construction. Conversions between the two component
 * types are implicit only when widening. The static_asserts pin size and layout for the host.
 */
#pragma once
// The geometric value records: float2/3/4 (double components) for every coordinate of the model,
// half2/3/4 (float components) for mesh data handed to the host. Plain values: fields x, y, z, w,
// the second names u, v, q, r as accessors, and the components by index through operator[].
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/point.h"
#include "base/vector_ops.h"
#include "platform/runtime/int_rounding.h"

// Converting between component types: widening (half to float) is implicit, narrowing explicit.
template <class From, class To>
inline constexpr bool narrowing_components = sizeof(From) > sizeof(To);

template <class T>
struct vector2 : vector_ops<vector2<T>, T, 2> {
    T x = 0;
    T y = 0;

    constexpr vector2() = default;
    // One value fills every component, so vector2(2.5) is (2.5, 2.5); the constructor is not
    // explicit, so in a + 1.0 the double becomes (1.0, 1.0) and each component of a gains 1.
    constexpr vector2(double s) : x(static_cast<T>(s)), y(static_cast<T>(s)) {}
    constexpr vector2(double x_, double y_) : x(static_cast<T>(x_)), y(static_cast<T>(y_)) {}
    // float2 to half2 narrows (8 > 4 bytes) and so must be written out; half2 to float2 is
    // implicit. The requires clause keeps this from competing with the copy constructor.
    template <class U>
        requires(!std::is_same_v<U, T>)
    constexpr explicit(narrowing_components<U, T>) vector2(const vector2<U>& o)
        : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)) {}

    // Pixel points: to the point each component is rounded half to even (NaN gives 0, values
    // beyond the integer range the nearest bound).
    constexpr vector2(const TPoint& p) : x(static_cast<T>(p.X)), y(static_cast<T>(p.Y)) {}
    // Under half-to-even rounding 2.5 gives 2 and 3.5 gives 4.
    operator TPoint() const { return {to_pixel(x), to_pixel(y)}; }

    // Index 0 is x and every other index is y.
    constexpr T& operator[](std::size_t i) { return i == 0 ? x : y; }
    constexpr const T& operator[](std::size_t i) const { return i == 0 ? x : y; }
    constexpr T& u() { return x; }
    constexpr T& v() { return y; }
    constexpr const T& u() const { return x; }
    constexpr const T& v() const { return y; }

private:
    static int32_t to_pixel(T c) { return rt::clamp_to_int32(rt::round_half_even(c)); }
};

template <class T>
struct vector3 : vector_ops<vector3<T>, T, 3> {
    T x = 0;
    T y = 0;
    T z = 0;

    constexpr vector3() = default;
    constexpr vector3(double s) : x(static_cast<T>(s)), y(static_cast<T>(s)), z(static_cast<T>(s)) {}
    constexpr vector3(double x_, double y_, double z_)
        : x(static_cast<T>(x_)), y(static_cast<T>(y_)), z(static_cast<T>(z_)) {}
    template <class U>
        requires(!std::is_same_v<U, T>)
    constexpr explicit(narrowing_components<U, T>) vector3(const vector3<U>& o)
        : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z)) {}

    // Index 0 is x, 1 is y and any other index is z.
    constexpr T& operator[](std::size_t i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr const T& operator[](std::size_t i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr T& u() { return x; }
    constexpr T& v() { return y; }
    constexpr T& q() { return z; }
    constexpr const T& u() const { return x; }
    constexpr const T& v() const { return y; }
    constexpr const T& q() const { return z; }
};

template <class T>
struct vector4 : vector_ops<vector4<T>, T, 4> {
    T x = 0;
    T y = 0;
    T z = 0;
    T w = 0;

    constexpr vector4() = default;
    constexpr vector4(double s)
        : x(static_cast<T>(s)), y(static_cast<T>(s)), z(static_cast<T>(s)), w(static_cast<T>(s)) {}
    constexpr vector4(double x_, double y_, double z_, double w_)
        : x(static_cast<T>(x_)), y(static_cast<T>(y_)), z(static_cast<T>(z_)), w(static_cast<T>(w_)) {}
    template <class U>
        requires(!std::is_same_v<U, T>)
    constexpr explicit(narrowing_components<U, T>) vector4(const vector4<U>& o)
        : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z)), w(static_cast<T>(o.w)) {}
    // A point in homogeneous form: (x, y, z, 1).
    constexpr explicit vector4(const vector3<T>& p)
        requires std::is_same_v<T, double>
        : x(p.x), y(p.y), z(p.z), w(1) {}

    // Indices 0 to 2 pick x, y and z; any other index picks w.
    constexpr T& operator[](std::size_t i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr const T& operator[](std::size_t i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr T& u() { return x; }
    constexpr T& v() { return y; }
    constexpr T& q() { return z; }
    constexpr T& r() { return w; }
    constexpr const T& u() const { return x; }
    constexpr const T& v() const { return y; }
    constexpr const T& q() const { return z; }
    constexpr const T& r() const { return w; }
};

using half2 = vector2<float>;
using half3 = vector3<float>;
using half4 = vector4<float>;
using float2 = vector2<double>;
using float3 = vector3<double>;
using float4 = vector4<double>;

// The host reads these records as packed floats and doubles.
static_assert(sizeof(half2) == 8 && sizeof(half3) == 12 && sizeof(half4) == 16);
// Components are packed with no padding: two doubles of 8 bytes give 16 for float2.
static_assert(sizeof(float2) == 16 && sizeof(float3) == 24 && sizeof(float4) == 32);
// Standard layout and trivial copying let the records be copied bytewise, for example with memcpy.
static_assert(std::is_standard_layout_v<half4> && std::is_trivially_copyable_v<half4>);
static_assert(std::is_standard_layout_v<float4> && std::is_trivially_copyable_v<float4>);

// The make_ helpers wrap the constructors; make_half2(0.1) stores the float nearest 0.1, so
// reading it back as a double does not give exactly 0.1.
constexpr half2 make_half2(double v) { return half2(v); }
constexpr half2 make_half2(double x, double y) { return half2(x, y); }
constexpr half3 make_half3(double v) { return half3(v); }
constexpr half3 make_half3(double x, double y, double z) { return half3(x, y, z); }
constexpr half4 make_half4(double v) { return half4(v); }
constexpr half4 make_half4(double x, double y, double z, double w) { return half4(x, y, z, w); }
constexpr float2 make_float2(double v) { return float2(v); }
constexpr float2 make_float2(double x, double y) { return float2(x, y); }
constexpr float3 make_float3(double v) { return float3(v); }
constexpr float3 make_float3(double x, double y, double z) { return float3(x, y, z); }
// Extends a 2D point with a z component.
constexpr float3 make_float3(const float2& xy, double z) { return float3(xy.x, xy.y, z); }
constexpr float4 make_float4(double v) { return float4(v); }
constexpr float4 make_float4(double x, double y, double z, double w) { return float4(x, y, z, w); }
