/*
 * Holds the matrix helpers behind placements: products, translations, point and box transforms,
 * and the rotate, size and position composition for blocks and meshes. Part frames carry x and y
 * in half metres.
 */
#include "platform/host/placement.h"

#include <algorithm>

namespace host {

float4x4 matrix_product(const float4x4& a, const float4x4& b) {
    // The matrix operator applies its left operand first.
    return b * a;
}

float4x4 translation_matrix(const float3& t) {
    float4x4 m = float4x4::identity();
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

float3 transform_point(const float4x4& m, const float3& p) {
    float4 r = m * float4(p.x, p.y, p.z, 1);
    return {r.x, r.y, r.z};
}

Bounds transform_bounds(const float4x4& m, const Bounds& local) {
    Bounds out;
    bool first = true;
    // Each bit of i picks min or max along one axis; for example, i = 5 gives (max.x, min.y,
    // max.z).
    for (int i = 0; i < 8; ++i) {
        float3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                      (i & 4) ? local.max.z : local.min.z);
        float3 p = transform_point(m, corner);
        if (first) {
            // The first corner seeds the box, so no infinite starting values are needed.
            out = {p, p};
            first = false;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            out.min[k] = std::min(out.min[k], p[k]);
            out.max[k] = std::max(out.max[k], p[k]);
        }
    }
    return out;
}

Bounds merge_bounds(const Bounds& a, const Bounds& b) {
    Bounds out = a;
    for (int k = 0; k < 3; ++k) {
        out.min[k] = std::min(a.min[k], b.min[k]);
        out.max[k] = std::max(a.max[k], b.max[k]);
    }
    return out;
}

float4x4 rotation_matrix(const float3& angles) {
    float4x4 m = float4x4::identity();
    m.rx(angles.x);
    m.ry(angles.y);
    m.rz(angles.z);
    return m;
}

float4x4 compose_placement(const PlacementState& state, const std::optional<Bounds>& raw) {
    float4x4 scaling = float4x4::identity();
    Bounds nominal;
    for (int k = 0; k < 3; ++k) {
        double lo = raw ? raw->min[k] : 0;
        double hi = raw ? raw->max[k] : 0;
        if (!state.size) {
            nominal.min[k] = lo;
            nominal.max[k] = hi;
            continue;
        }
        double s = (*state.size)[k];
        double extent = hi - lo;
        // Example: raw x runs from 2 to 6 and the size is 1, so the factor is 0.25 and the offset
        // is -0.5. That maps 2 to 0 and 6 to 1. A flat axis keeps the identity.
        if (extent > 0) {
            double factor = s / extent;
            scaling(k, k) = factor;
            scaling(k, 3) = -lo * factor;
        }
        // Ordering 0 and s keeps the nominal box valid for a negative size.
        nominal.min[k] = std::min(0.0, s);
        nominal.max[k] = std::max(0.0, s);
    }
    Bounds turned = transform_bounds(state.rotation, nominal);
    // The turned box is shifted so that its minimum corner lands on the position.
    float4x4 shift = translation_matrix(state.position - turned.min);
    return matrix_product(shift, matrix_product(state.rotation, scaling));
}

float4x4 part_frame(const float3& corner, const float4x4& rotation, const float3& size) {
    float4x4 halves = float4x4::identity();
    // Halving x and y makes one frame unit a half metre along those axes.
    halves(0, 0) = 0.5;
    halves(1, 1) = 0.5;
    float4x4 frame = matrix_product(rotation, halves);
    // Example: a corner at the origin, no turn and size (1, 2, 0.02) puts the centre at (0.5, 1,
    // 0.01).
    float3 centre = corner + transform_point(rotation, float3(size.x / 2, size.y / 2, size.z / 2));
    frame(0, 3) = centre.x;
    frame(1, 3) = centre.y;
    frame(2, 3) = centre.z;
    return frame;
}

Bounds part_local_bounds(const float3& size) {
    return {float3(-size.x, -size.y, -size.z / 2), float3(size.x, size.y, size.z / 2)};
}

float3 part_local_origin(const float3& size) { return float3(-size.x, -size.y, -size.z / 2); }

}  // namespace host
