/*
 * Implements the vector, matrix and box operations declared alongside. Matrices are read and
 * written through at(row, column), so the formulas here read row by column while the storage stays
 * column-major. Transforms are built by composing translation, axes and scaling; inverse and
 * normal_matrix undo or adapt them; Box methods bound points and transformed boxes. Degenerate
 * input falls back instead of failing: normalized takes a fallback direction, and inverse returns
 * the identity when no usable pivot is found.
 */
#include "platform/scene/scene_math.h"

#include <algorithm>

namespace scene {

Vec3 normalized(const Vec3& v, const Vec3& fallback) {
    const double l = length(v);
    // !(l > 0) catches both zero and NaN, since every comparison with NaN is false; isfinite
    // catches an overflowing length, e.g. (1e200, 0, 0), whose squared length is infinite.
    if (!(l > 0) || !std::isfinite(l)) return fallback;
    return v * (1 / l);
}

Vec3 rotated(const Vec3& v, const Vec3& axis, double angle) {
    // Rodrigues' formula.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The axis must be unit length. Example: v = (1,0,0) about (0,0,1) by pi/2 gives c = 0, s = 1
    // and cross = (0,1,0), so the result is (0,1,0).
    return v * c + cross(axis, v) * s + axis * (dot(axis, v) * (1 - c));
}

Vec3 any_perpendicular(const Vec3& v) {
    // Crossing v with a helper far from parallel to it keeps the product well away from zero: the
    // x axis unless v lies mostly along x, then the y axis.
    const Vec3 helper = std::fabs(v.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return normalized(cross(v, helper), {0, 0, 1});
}

Vec4 Mat4::operator*(const Vec4& v) const {
    Vec4 r;
    r.x = at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w;
    r.y = at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w;
    r.z = at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w;
    r.w = at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w;
    return r;
}

Vec3 Mat4::transform_point(const Vec3& p) const {
    // w = 1 picks up the translation column; the resulting w is dropped.
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::transform_direction(const Vec3& d) const {
    // w = 0 leaves out the translation column, so a direction is only turned and scaled.
    const Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
    return {r.x, r.y, r.z};
}

// Row-by-column product: when the result transforms a vector, b acts first and a second.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            r.at(row, column) = sum;
        }
    return r;
}

Mat4 translation(const Vec3& t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 scaling(const Vec3& s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 from_axes(const Vec3& x, const Vec3& y, const Vec3& z) {
    Mat4 r;
    for (int i = 0; i < 3; ++i) {
        r.at(i, 0) = x[i];
        r.at(i, 1) = y[i];
        r.at(i, 2) = z[i];
    }
    return r;
}

Mat4 inverse(const Mat4& a) {
    // Gauss-Jordan elimination with partial pivoting on [a | I].
    double w[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) w[r][c] = c < 4 ? a.at(r, c) : (c - 4 == r ? 1 : 0);
    // For each column, the row with the largest magnitude at or below the diagonal is swapped up,
    // which keeps rounding error down.
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(w[r][c]) > std::fabs(w[pivot][c])) pivot = r;
        // Written as !(x > 1e-300) so that a NaN pivot is also treated as singular.
        if (!(std::fabs(w[pivot][c]) > 1e-300)) return Mat4{};
        std::swap(w[c], w[pivot]);
        const double p = w[c][c];
        // p is copied first, so the whole row, pivot included, is divided by the original value,
        // which leaves a 1 on the diagonal.
        for (double& v : w[c]) v /= p;
        // Clearing the column both above and below the pivot turns the left half into the
        // identity, which leaves the inverse in the right half.
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const double f = w[r][c];
            if (f == 0) continue;
            for (int k = 0; k < 8; ++k) w[r][k] -= f * w[c][k];
        }
    }
    // Columns 4 to 7 of the work rows hold the inverse.
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(row, c) = w[row][c + 4];
    return r;
}

Mat4 normal_matrix(const Mat4& a) {
    Mat4 linear = a;
    // Zeroing the translation column and the bottom row leaves only the 3x3 linear block, so an
    // offset never reaches the normals.
    for (int i = 0; i < 3; ++i) linear.at(i, 3) = linear.at(3, i) = 0;
    linear.at(3, 3) = 1;
    const Mat4 inv = inverse(linear);
    Mat4 r;
    // Reading inv at (c, row) transposes it. Example: scaling (2,1,1) gives diag(0.5,1,1), so
    // normals shrink along the stretched axis.
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) r.at(row, c) = inv.at(c, row);
    return r;
}

Mat4 look_along(const Vec3& eye, const Vec3& forward, const Vec3& up) {
    // A forward with no direction falls back to looking down -z.
    const Vec3 f = normalized(forward, {0, 0, -1});
    // When up is parallel to forward the cross product is zero, and some perpendicular side is
    // taken instead.
    const Vec3 s = normalized(cross(f, up), any_perpendicular(f));
    // s and f are unit and perpendicular, so u is already unit.
    const Vec3 u = cross(s, f);
    Mat4 r;
    // The rows are the eye's axes s, u and -f, so the eye looks down its own -z.
    for (int i = 0; i < 3; ++i) {
        r.at(0, i) = s[i];
        r.at(1, i) = u[i];
        r.at(2, i) = -f[i];
    }
    // The eye's position in those axes, negated. Example: eye (0,0,5) with forward (0,0,-1) gives
    // identity axes and a z offset of -5, which puts the eye on the origin.
    r.at(0, 3) = -dot(s, eye);
    r.at(1, 3) = -dot(u, eye);
    r.at(2, 3) = dot(f, eye);
    return r;
}

// Maps x from [left, right] and y from [bottom, top] to [-1, 1], and depth from z = -near to -1
// and from z = -far to 1.
Mat4 orthographic(double left, double right, double bottom, double top, double near, double far) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (far - near);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(far + near) / (far - near);
    return r;
}

// Perspective projection: z = -near maps to depth -1 and z = -far to 1 after the divide by w.
Mat4 frustum(double left, double right, double bottom, double top, double near, double far) {
    Mat4 r;
    r.at(0, 0) = 2 * near / (right - left);
    r.at(1, 1) = 2 * near / (top - bottom);
    r.at(0, 2) = (right + left) / (right - left);
    r.at(1, 2) = (top + bottom) / (top - bottom);
    r.at(2, 2) = -(far + near) / (far - near);
    // With -1 here, w becomes -z, so the divide by w shrinks distant points.
    r.at(3, 2) = -1;
    r.at(2, 3) = -2 * far * near / (far - near);
    // This removes the identity's 1, so that w depends on z alone.
    r.at(3, 3) = 0;
    return r;
}

void Box::add(const Vec3& p) {
    // On an empty box the infinite bounds give way at once, so the first point becomes both min
    // and max.
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box::merge(const Box& b) {
    // Skipping an empty b keeps its infinite bounds from spreading into this box.
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

// Comparisons use <=, so boxes that only touch count as meeting.
bool Box::meets(const Box& b) const {
    return !empty() && !b.empty() && min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y &&
           min.z <= b.max.z && b.min.z <= max.z;
}

bool Box::holds(const Box& b) const {
    return !b.empty() && min.x <= b.min.x && b.max.x <= max.x && min.y <= b.min.y && b.max.y <= max.y &&
           min.z <= b.min.z && b.max.z <= max.z;
}

Box Box::cut_to(const Box& limits) const {
    // Testing meets first ensures the bounds below never cross; boxes that only touch give a flat
    // box.
    if (!meets(limits)) return {};
    Box r;
    r.min = {std::max(min.x, limits.min.x), std::max(min.y, limits.min.y), std::max(min.z, limits.min.z)};
    r.max = {std::min(max.x, limits.max.x), std::min(max.y, limits.max.y), std::min(max.z, limits.max.z)};
    return r;
}

Box Box::transformed(const Mat4& t) const {
    Box r;
    if (empty()) return r;
    // Bits 0, 1 and 2 of i choose max or min for x, y and z. Under a rotation the result can be
    // larger than the tightest bound of the shape.
    for (int i = 0; i < 8; ++i)
        r.add(t.transform_point({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
    return r;
}

}  // namespace scene
