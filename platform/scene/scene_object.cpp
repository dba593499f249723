#include "platform/scene/scene_object.h"

#include <numbers>

#include "platform/scene/revision.h"

namespace scene {

bool SceneObject::is_solid() const { return Solid::is(_kind); }

Mat4 SceneObject::local_matrix() const {
    const Vec3 z = normalized(direction, {0, 0, 1});
    Vec3 y = up - z * dot(up, z);
    y = normalized(y, any_perpendicular(z));
    const Vec3 x = cross(y, z);
    return translation(position) * from_axes(x, y, z) * scaling(scale);
}

Mat4 SceneObject::world_matrix() const {
    Mat4 m = local_matrix();
    for (const SceneObject* p = _parent; p; p = p->_parent) m = p->local_matrix() * m;
    return m;
}

void SceneObject::roll(double degrees) {
    const Vec3 axis = normalized(direction, {0, 0, 1});
    up = rotated(up, axis, -degrees * std::numbers::pi / 180);
}

void SceneObject::reset_rotations() {
    direction = {0, 0, 1};
    up = {0, 1, 0};
}

void SceneObject::point_along(const Vec3& d) {
    direction = normalized(d, {0, 0, 1});
    up = any_perpendicular(direction);
}

Group::~Group() {
    // Children go first, so none outlives the group it points to.
    _children.clear();
}

void Group::clear() {
    if (_children.empty()) return;
    _children.clear();
    touch();
}

void Group::touch() {
    const uint64_t r = next_revision();
    for (Group* g = this; g; g = g->parent()) g->_revision = r;
}

void Sprite::set_image(RgbaImage image) {
    _image = std::move(image);
    _image_revision = next_revision();
}

}  // namespace scene
