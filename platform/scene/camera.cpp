/*
 * Derives a camera's view and projection from its position, its direction or target object, its up
 * vector, its focal length and its style, and maps between world and screen. forward, right and
 * true_up form the viewing frame used by view_matrix, ray_through and the orbit moves.
 * half_extents turns the focal length into the visible half width and height at unit distance,
 * shared by projection_matrix, ray_through and projector. depth_range picks near and far planes
 * from scene bounds. A Projector copies the view once, so many points can be projected without
 * recomputing it.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/scene_object.h"

namespace scene {

namespace {

constexpr double film_half_height_mm = 15;
constexpr double degrees = std::numbers::pi / 180;

}  // namespace

Vec3 Camera::target_position() const {
    // Without a target, the pivot is the world origin.
    return target ? target->world_matrix().transform_point({}) : Vec3{};
}

Vec3 Camera::forward() const {
    // When a target is set, it decides the direction. The camera's own direction is only passed
    // along with it to normalized.
    const Vec3 own = normalized(direction, {0, 0, -1});
    if (!target) return own;
    return normalized(target_position() - position, own);
}

// Built from right and forward, so it is perpendicular to the line of sight even when up is not.
Vec3 Camera::true_up() const { return cross(right(), forward()); }

Vec3 Camera::right() const {
    const Vec3 f = forward();
    // When forward is parallel to up the cross product vanishes, so any_perpendicular of forward
    // is passed instead.
    return normalized(cross(f, up), any_perpendicular(f));
}

double Camera::distance_to_target() const { return length(target_position() - position); }

double Camera::half_field() const {
    // The half height visible at unit distance is 15 over focal length times scene scale: 50 and 1
    // give 0.3. A non-positive, NaN or infinite product falls back to a magnification of 50.
    const double magnification = focal_length * scene_scale;
    if (!(magnification > 0) || !std::isfinite(magnification)) return film_half_height_mm / 50;
    return film_half_height_mm / magnification;
}

void Camera::half_extents(Viewport view, double& half_w, double& half_h) const {
    const double w = std::max(1, view.width);
    const double h = std::max(1, view.height);
    const double f = half_field();
    // The shorter side gets the field and the longer side widens by the aspect ratio: 800 by 600
    // with field 0.3 gives half width 0.4.
    if (w >= h) {
        half_h = f;
        half_w = f * w / h;
    } else {
        half_w = f;
        half_h = f * h / w;
    }
}

Mat4 Camera::view_matrix() const { return look_along(position, forward(), up); }

Mat4 Camera::projection_matrix(Viewport view, double near, double far) const {
    double half_w = 0, half_h = 0;
    half_extents(view, half_w, half_h);
    if (style == CameraStyle::orthogonal) return orthographic(-half_w, half_w, -half_h, half_h, near, far);
    // frustum takes extents at the near plane, so the unit-distance extents are scaled by near.
    return frustum(-half_w * near, half_w * near, -half_h * near, half_h * near, near, far);
}

Box Camera::reach() const {
    const Vec3 pivot = target_position();
    const double distance = length(pivot - position);
    // In perspective the visible extent grows with distance; in orthogonal style it is the field
    // itself.
    const double extent = style == CameraStyle::perspective ? half_field() * distance : half_field();
    // The box reaches ten times the larger of distance and extent around the pivot. An infinite or
    // NaN result falls back to depth_of_view or an unbounded box.
    double half = 10 * std::max(distance, extent);
    if (!std::isfinite(half)) half = depth_of_view > 0 ? depth_of_view : HUGE_VAL;
    Box box;
    box.add(pivot - Vec3{half, half, half});
    box.add(pivot + Vec3{half, half, half});
    return box;
}

namespace {

// The depths along the line of sight that the box spans; false for an empty box or one that
// reaches to no finite depth.
bool depths(const Box& bounds, const Vec3& eye, const Vec3& forward, double& lo, double& hi) {
    lo = HUGE_VAL;
    hi = -HUGE_VAL;
    if (bounds.empty()) return false;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick min or max on each axis, covering all eight corners.
        const Vec3 corner{i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                          i & 4 ? bounds.max.z : bounds.min.z};
        const double d = dot(corner - eye, forward);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // NaN or infinite corners fail this test, so such a box reports no depths.
    return lo <= hi && std::isfinite(lo) && std::isfinite(hi);
}

}  // namespace

void Camera::depth_range(const Box& near_bounds, const Box& bounds, double& near, double& far) const {
    const Vec3 f = forward();
    double lo = 0, hi = 0;
    // With nothing near the pivot, the whole scene is what the view is about.
    if (!depths(near_bounds, position, f, lo, hi) && !depths(bounds, position, f, lo, hi)) {
        lo = -1;
        hi = 1;
    }
    // The margin is 1% of the span but at least 1e-4, so a flat box still gets separate near and
    // far planes.
    const double margin = std::max((hi - lo) * 0.01, 1e-4);
    const double limit = depth_of_view > 0 ? depth_of_view : HUGE_VAL;
    far = std::min(hi + margin, limit);
    if (style == CameraStyle::orthogonal) {
        // An orthogonal near plane may lie behind the eye, since nothing is divided by depth.
        near = std::max(lo - margin, -limit);
    } else {
        // A near plane far from the eye keeps the depth buffer sharp: what lies nearer than a
        // hundredth of the way to the pivot would cover the view anyway.
        near = std::max({lo - margin, far * 1e-4, length(target_position() - position) * 1e-2, 1e-6});
        // Far is pushed out to the back of the whole scene, not just the part near the pivot.
        // Bounds that are not empty but have no finite depth push far to the limit.
        double all_lo = 0, all_hi = 0;
        if (depths(bounds, position, f, all_lo, all_hi))
            far = std::min(std::max(far, all_hi + margin), limit);
        else if (!bounds.empty())
            far = limit;
    }
    // Also catches NaN, because !(far > near) is true when either value is NaN.
    if (!(far > near)) far = near + 1;
}

Ray Camera::ray_through(Viewport view, double x, double y) const {
    double half_w = 0, half_h = 0;
    half_extents(view, half_w, half_h);
    // Pixel to view plane: x of 0 gives -half_w and x of width gives +half_w. y is flipped, so the
    // top row gives +half_h.
    const double sx = (2 * x / std::max(1, view.width) - 1) * half_w;
    const double sy = (1 - 2 * y / std::max(1, view.height)) * half_h;
    const Vec3 f = forward();
    const Vec3 r = right();
    const Vec3 u = cross(r, f);
    // Orthogonal rays run parallel from points across the view plane; perspective rays all start
    // at the eye.
    if (style == CameraStyle::orthogonal) return {position + r * sx + u * sy, f};
    return {position, normalized(f + r * sx + u * sy, f)};
}

Projector Camera::projector(Viewport view) const {
    Projector p;
    half_extents(view, p._half_w, p._half_h);
    p._view = view_matrix();
    p._viewport = view;
    p._perspective = style == CameraStyle::perspective;
    return p;
}

ScreenPoint Projector::project(const Vec3& p) const {
    const Vec3 v = _view.transform_point(p);
    ScreenPoint s;
    // The view looks down -z in view space, so depth is the negated z.
    s.depth = -v.z;
    double sx = v.x, sy = v.y;
    if (_perspective) {
        s.in_front = s.depth > 0;
        // A point behind a perspective eye is divided by a tiny positive number, not its negative
        // depth. It keeps its side's sign, lands far off screen and has in_front false.
        const double d = s.in_front ? s.depth : 1e-12;
        sx /= d;
        sy /= d;
    }
    // The inverse of ray_through's mapping: a view x of half_w lands at the right edge, x = width.
    s.x = (sx / _half_w + 1) / 2 * _viewport.width;
    s.y = (1 - sy / _half_h) / 2 * _viewport.height;
    return s;
}

Vec3 Camera::screen_to_world(Viewport view, double x, double y, const Vec3& on_plane) const {
    const Ray ray = ray_through(view, x, y);
    const Vec3 f = forward();
    const double along = dot(ray.direction, f);
    // Intersects the ray with the plane through on_plane that faces the line of sight. A ray
    // parallel to that plane gives its origin.
    const double t = along != 0 ? dot(on_plane - ray.origin, f) / along : 0;
    return ray.origin + ray.direction * t;
}

void Camera::move_around_target(double pitch, double turn) {
    const Vec3 pivot = target_position();
    const Vec3 r = right();
    const Vec3 u = true_up();
    // Turn first, then pitch about the right axis as the turn left it.
    const Vec3 turned_right = rotated(r, u, turn * degrees);
    // Rotating the offset from the pivot orbits the camera at unchanged distance.
    const Vec3 offset = rotated(rotated(position - pivot, u, turn * degrees), turned_right, pitch * degrees);
    const Vec3 new_up = rotated(u, turned_right, pitch * degrees);
    // A non-finite result leaves the camera unchanged.
    if (!is_finite(offset) || !is_finite(new_up)) return;
    position = pivot + offset;
    up = new_up;
    // The direction is re-aimed at the pivot, so an untargeted camera keeps looking at the origin.
    direction = normalized(pivot - position, direction);
}

void Camera::adjust_distance_to_target(double factor) {
    // Only positive finite factors are accepted: 0.5 halves the distance to the pivot and 2
    // doubles it, keeping the direction.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    const Vec3 pivot = target_position();
    position = pivot + (position - pivot) * factor;
}

}  // namespace scene
