/*
 * Builds triangle meshes of four unit shapes and intersects rays with the same shapes in closed
 * form: a side-1 cube and a radius-0.5 sphere centred on the origin, a radius-0.5 cylinder from z
 * = 0 to 1, and a cone with its radius-0.5 base at z = -0.5 and its tip at z = 0.5. MeshBuilder
 * appends float positions, normals and index triples, and unit_mesh builds each mesh once and
 * hands out references to it. intersect_unit_shape takes a ray o + t d in the shape's unit frame
 * and returns the least accepted t.
 */
#include "platform/scene/unit_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene {

namespace {

constexpr int round_segments = 12;
constexpr int sphere_stacks = 4;

// Positions and normals are flat float arrays, three per vertex, so the new vertex's index is the
// array size over three, minus one.
struct MeshBuilder {
    Mesh mesh;
    uint32_t vertex(const Vec3& p, const Vec3& n) {
        for (double c : {p.x, p.y, p.z}) mesh.positions.push_back(static_cast<float>(c));
        for (double c : {n.x, n.y, n.z}) mesh.normals.push_back(static_cast<float>(c));
        return static_cast<uint32_t>(mesh.positions.size() / 3 - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    // A flat disc at height z facing n (counter-clockwise seen from where n points).
    void disc(double z, double radius, const Vec3& n) {
        const uint32_t centre = vertex({0, 0, z}, n);
        const uint32_t first = static_cast<uint32_t>(mesh.positions.size() / 3);
        for (int i = 0; i < round_segments; ++i) vertex(ring(i, radius, z), n);
        for (int i = 0; i < round_segments; ++i) {
            const uint32_t a = first + i, b = first + (i + 1) % round_segments;
            if (n.z > 0)
                triangle(centre, a, b);
            else
                triangle(centre, b, a);
        }
    }
    static Vec3 ring(int i, double radius, double z) {
        const double a = 2 * std::numbers::pi * i / round_segments;
        return {radius * std::cos(a), radius * std::sin(a), z};
    }
};

Mesh make_cube() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis)
        for (double side : {-0.5, 0.5}) {
            Vec3 n;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side * 2;
            const Vec3 u = axis == 0 ? Vec3{0, 1, 0} : axis == 1 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
            // v = n × u keeps each quad counter-clockwise seen from outside: on the +z face u =
            // (1, 0, 0) and v = (0, 1, 0), so the corners run from (-0.5, -0.5, 0.5) round to
            // (-0.5, 0.5, 0.5); on the -z face v turns to (0, -1, 0) and the winding flips with n.
            const Vec3 v = cross(n, u);
            const Vec3 c = n * 0.5;
            const uint32_t a = b.vertex(c - u * 0.5 - v * 0.5, n);
            const uint32_t bb = b.vertex(c + u * 0.5 - v * 0.5, n);
            const uint32_t cc = b.vertex(c + u * 0.5 + v * 0.5, n);
            const uint32_t d = b.vertex(c - u * 0.5 + v * 0.5, n);
            b.triangle(a, bb, cc);
            b.triangle(a, cc, d);
        }
    return b.mesh;
}

Mesh make_cylinder() {
    MeshBuilder b;
    // The seam is written twice (i = 0 and i = 12 at one spot), so the quads need no wrap-around;
    // even indices lie on the bottom, odd on the top, and the doubled ring point is a normal of
    // length 1.
    for (int i = 0; i <= round_segments; ++i) {
        const Vec3 bottom = MeshBuilder::ring(i, 0.5, 0);
        const Vec3 n{bottom.x * 2, bottom.y * 2, 0};
        b.vertex(bottom, n);
        b.vertex({bottom.x, bottom.y, 1}, n);
    }
    for (uint32_t i = 0; i < round_segments; ++i) {
        const uint32_t a = 2 * i;
        b.triangle(a, a + 2, a + 3);
        b.triangle(a, a + 3, a + 1);
    }
    b.disc(0, 0.5, {0, 0, -1});
    b.disc(1, 0.5, {0, 0, 1});
    return b.mesh;
}

Mesh make_cone() {
    MeshBuilder b;
    // The side normal leans up by the slope of the side (radius 0.5 over height 1).
    const double slope = 0.5;
    for (int i = 0; i < round_segments; ++i) {
        const Vec3 p0 = MeshBuilder::ring(i, 0.5, -0.5);
        const Vec3 p1 = MeshBuilder::ring(i + 1, 0.5, -0.5);
        const double am = 2 * std::numbers::pi * (i + 0.5) / round_segments;
        const Vec3 n0 = normalized({p0.x * 2, p0.y * 2, slope}, {0, 0, 1});
        const Vec3 n1 = normalized({p1.x * 2, p1.y * 2, slope}, {0, 0, 1});
        const Vec3 nt = normalized({std::cos(am), std::sin(am), slope}, {0, 0, 1});
        const uint32_t a = b.vertex(p0, n0);
        const uint32_t c = b.vertex(p1, n1);
        // Each side triangle gets its own tip, whose normal is taken at the segment's middle
        // angle, since one shared tip vertex could carry only one normal.
        const uint32_t tip = b.vertex({0, 0, 0.5}, nt);
        b.triangle(a, c, tip);
    }
    b.disc(-0.5, 0.5, {0, 0, -1});
    return b.mesh;
}

Mesh make_sphere() {
    MeshBuilder b;
    // Each stack is a row of 13 points, the last repeating the first; at the poles the whole row
    // sits on one point.
    for (int stack = 0; stack <= sphere_stacks; ++stack) {
        const double polar = std::numbers::pi * stack / sphere_stacks;
        for (int i = 0; i <= round_segments; ++i) {
            const double a = 2 * std::numbers::pi * i / round_segments;
            const Vec3 n{std::sin(polar) * std::cos(a), std::sin(polar) * std::sin(a), std::cos(polar)};
            b.vertex(n * 0.5, n);
        }
    }
    const uint32_t row = round_segments + 1;
    for (uint32_t stack = 0; stack < sphere_stacks; ++stack)
        for (uint32_t i = 0; i < round_segments; ++i) {
            const uint32_t a = stack * row + i;
            b.triangle(a, a + row, a + row + 1);
            b.triangle(a, a + row + 1, a + 1);
        }
    return b.mesh;
}

// The smallest root of a t² + b t + c = 0 that passes `accept`, if any.
template <class Accept>
void quadratic_roots(double a, double b, double c, Accept accept) {
    // With a near zero the equation is linear, with the one root -c / b; with b near zero too
    // there is none.
    if (std::fabs(a) < 1e-300) {
        if (std::fabs(b) > 1e-300) accept(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    const double s = std::sqrt(disc);
    accept((-b - s) / (2 * a));
    accept((-b + s) / (2 * a));
}

// Slab test on [-0.5, 0.5]³: entry lo is the latest per-axis entry, exit hi the earliest exit. For
// o = (0, 0, 5), d = (0, 0, -1), x and y are parallel and inside, z gives 5.5 and 4.5, swapped, so
// lo = 4.5 and hi = 5.5.
std::optional<double> hit_box(const Vec3& o, const Vec3& d) {
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    for (int axis = 0; axis < 3; ++axis) {
        const double oa = o[axis], da = d[axis];
        if (std::fabs(da) < 1e-300) {
            if (oa < -0.5 || oa > 0.5) return std::nullopt;
            continue;
        }
        double t0 = (-0.5 - oa) / da, t1 = (0.5 - oa) / da;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    // lo is returned even below zero, as when o lies inside the box.
    if (lo > hi) return std::nullopt;
    return lo;
}

// A cap of radius 0.5 at height z.
void hit_cap(const Vec3& o, const Vec3& d, double z, std::optional<double>& best) {
    if (std::fabs(d.z) < 1e-300) return;
    const double t = (z - o.z) / d.z;
    const double x = o.x + t * d.x, y = o.y + t * d.y;
    if (x * x + y * y <= 0.25 && (!best || t < *best)) best = t;
}

}  // namespace

// Function-local statics build all four meshes on the first call and live to program end; any kind
// not named below gets the cube.
const Mesh& unit_mesh(ObjectKind kind) {
    static const Mesh cube = make_cube();
    static const Mesh cylinder = make_cylinder();
    static const Mesh cone = make_cone();
    static const Mesh sphere = make_sphere();
    switch (kind) {
        case ObjectKind::cylinder: return cylinder;
        case ObjectKind::cone: return cone;
        case ObjectKind::sphere: return sphere;
        default: return cube;
    }
}

Box unit_bounds(ObjectKind kind) {
    Box b;
    if (kind == ObjectKind::cylinder) {
        b.add({-0.5, -0.5, 0});
        b.add({0.5, 0.5, 1});
    } else {
        b.add({-0.5, -0.5, -0.5});
        b.add({0.5, 0.5, 0.5});
    }
    return b;
}

// Only a cube has its size applied before the world matrix; other solids use world as it is.
Mat4 shape_matrix(const Solid& solid, const Mat4& world) {
    if (const Cube* cube = solid.as<Cube>()) return world * scaling(cube->size);
    return world;
}

std::optional<double> intersect_unit_shape(ObjectKind kind, const Vec3& o, const Vec3& d) {
    std::optional<double> best;
    auto keep = [&](double t) {
        if (!best || t < *best) best = t;
    };
    switch (kind) {
        case ObjectKind::cube:
            return hit_box(o, d);
        case ObjectKind::sphere:
            // |o + t d|² = 0.25: for o = (0, 0, 5), d = (0, 0, -1) this is t² - 10 t + 24.75 = 0,
            // roots 4.5 and 5.5, and keep leaves 4.5.
            quadratic_roots(dot(d, d), 2 * dot(o, d), dot(o, o) - 0.25, keep);
            return best;
        case ObjectKind::cylinder:
            quadratic_roots(d.x * d.x + d.y * d.y, 2 * (o.x * d.x + o.y * d.y), o.x * o.x + o.y * o.y - 0.25,
                            [&](double t) {
                                const double z = o.z + t * d.z;
                                if (z >= 0 && z <= 1) keep(t);
                            });
            hit_cap(o, d, 0, best);
            hit_cap(o, d, 1, best);
            return best;
        case ObjectKind::cone: {
            // x² + y² = ((0.5 - z) / 2)² between the base (z = -0.5) and the tip (z = 0.5).
            const double k = 0.5 - o.z;
            // With z = o.z + t d.z, 0.5 - z becomes k - t d.z, and expanding (k - t d.z)² / 4
            // gives these coefficients; the mirrored cone above the tip also solves it, which the
            // z range drops.
            quadratic_roots(d.x * d.x + d.y * d.y - d.z * d.z / 4, 2 * (o.x * d.x + o.y * d.y) + k * d.z / 2,
                            o.x * o.x + o.y * o.y - k * k / 4, [&](double t) {
                                const double z = o.z + t * d.z;
                                if (z >= -0.5 && z <= 0.5) keep(t);
                            });
            // Only the base is capped; the tip is a point.
            hit_cap(o, d, -0.5, best);
            return best;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace scene
