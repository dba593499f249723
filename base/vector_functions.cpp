/*
 * Computes bounding corners, dot and cross products, unit vectors and the Cartesian form of
 * homogeneous points, turning empty or zero input into exceptions.
 */
#include "base/vector_functions.h"

#include <algorithm>
#include <cmath>

namespace {

template <class Pick>
float2 corner(std::span<const float2> points, const char* name, Pick pick) {
    // corner starts from the first point and folds in the rest one component at a time, so
    // min_corner of (1, 5) and (3, 2) is (1, 2), a corner that need not be one of the points.
    if (points.empty()) throw EListError(std::string(name) + " of an empty point list");
    float2 c = points.front();
    for (const float2& p : points.subspan(1)) {
        c.x = pick(c.x, p.x);
        c.y = pick(c.y, p.y);
    }
    return c;
}

}  // namespace

float2 min_corner(std::span<const float2> points) {
    return corner(points, "min_corner", [](double a, double b) { return std::min(a, b); });
}

float2 max_corner(std::span<const float2> points) {
    return corner(points, "max_corner", [](double a, double b) { return std::max(a, b); });
}

double dot(const float2& a, const float2& b) {
    return a.x * b.x + a.y * b.y;
}

float3 cross(const float3& a, const float3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float2 normalize(const float2& v) {
    // The reciprocal of the length is tested before scaling, so each component is multiplied
    // rather than divided.
    return v * checked_quotient(1.0 / std::hypot(v.x, v.y));
}

float3 normalize(const float3& v) {
    return v * checked_quotient(1.0 / std::hypot(v.x, v.y, v.z));
}

float2 dehomogenize(const float3& p) {
    const double r = checked_quotient(1.0 / p.z);
    return {p.x * r, p.y * r};
}

float3 dehomogenize(const float4& p) {
    const double r = checked_quotient(1.0 / p.w);
    return {p.x * r, p.y * r, p.z * r};
}
