#pragma once
// The vector and matrix maths of the scene: points and directions in metres (double precision),
// 4x4 transforms stored column by column, the order OpenGL takes them in.
#include <array>
#include <cmath>

namespace scene {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    friend Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(double s, const Vec3& a) { return a * s; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};

struct Vec4 {
    double x = 0, y = 0, z = 0, w = 0;
};

inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline bool is_finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// The unit vector along v; `fallback` when v has no direction (zero, NaN or infinite).
Vec3 normalized(const Vec3& v, const Vec3& fallback);
// v turned about the unit axis by the angle (radians, counter-clockwise seen against the axis).
Vec3 rotated(const Vec3& v, const Vec3& axis, double angle);
// Some unit vector perpendicular to the unit vector v.
Vec3 any_perpendicular(const Vec3& v);

struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    double& at(int row, int column) { return m[column * 4 + row]; }
    double at(int row, int column) const { return m[column * 4 + row]; }

    Vec4 operator*(const Vec4& v) const;
    // The point (w = 1) transformed, without a perspective divide.
    Vec3 transform_point(const Vec3& p) const;
    // The direction (w = 0) transformed.
    Vec3 transform_direction(const Vec3& d) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Mat4 translation(const Vec3& t);
Mat4 scaling(const Vec3& s);
// The transform whose columns are the three axes.
Mat4 from_axes(const Vec3& x, const Vec3& y, const Vec3& z);
// The general inverse; the identity for a singular matrix.
Mat4 inverse(const Mat4& a);
// The normal transform of a placement: the inverse transpose of its upper 3x3 block.
Mat4 normal_matrix(const Mat4& a);

// An eye at `eye` looking along the unit `forward` with `up` roughly upward.
Mat4 look_along(const Vec3& eye, const Vec3& forward, const Vec3& up);
Mat4 orthographic(double left, double right, double bottom, double top, double near, double far);
Mat4 frustum(double left, double right, double bottom, double top, double near, double far);

// An axis-aligned box; empty until a point is added.
struct Box {
    Vec3 min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    Vec3 max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    bool empty() const { return min.x > max.x; }
    void add(const Vec3& p);
    void merge(const Box& b);
    // Whether the two share a point; whether `b` lies wholly inside.
    bool meets(const Box& b) const;
    bool holds(const Box& b) const;
    // The part that lies inside `limits` (empty when nothing does).
    Box cut_to(const Box& limits) const;
    Vec3 centre() const { return (min + max) * 0.5; }
    // The box of the eight corners transformed.
    Box transformed(const Mat4& t) const;
    friend bool operator==(const Box&, const Box&) = default;
};

}  // namespace scene
