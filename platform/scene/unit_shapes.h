#pragma once
// The unit shapes behind the four solids: their triangle meshes (for drawing), their boxes and
// where a line of sight meets them (for picking). A solid's shape matrix places its unit shape
// in the world.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/scene_math.h"
#include "platform/scene/scene_object.h"

namespace scene {

struct Mesh {
    std::vector<float> positions;  // x, y, z per vertex
    std::vector<float> normals;    // x, y, z per vertex
    std::vector<uint32_t> indices; // three per triangle
};

// The shared mesh of a solid kind.
const Mesh& unit_mesh(ObjectKind kind);
// The box around a solid kind's unit shape.
Box unit_bounds(ObjectKind kind);
// The world placement of a solid's unit shape (a cube's size included).
Mat4 shape_matrix(const Solid& solid, const Mat4& world);

// The smallest ray parameter t at which origin + t * direction meets the unit shape (t may be
// negative; the caller decides what lies in view); nothing when the line misses it.
std::optional<double> intersect_unit_shape(ObjectKind kind, const Vec3& origin, const Vec3& direction);

}  // namespace scene
