/*
 * Implements scene objects' placement, child-list changes and content comparison. A placement
 * becomes matrices through local_matrix and world_matrix. Each change that alters a group's child
 * list keeps the children's parent pointers set and ends in touch(), which stamps one new revision
 * on the group and on each ancestor, so a cache keyed by a group's revision notices any addition
 * or deletion below it. same_content and same_children call each other to compare whole subtrees
 * field by field.
 */
#include "platform/scene/scene_object.h"

#include <numbers>

#include "platform/scene/revision.h"

namespace scene {

Heading heading_along(const Vec3& d) {
    // A zero or non-finite d falls back to +z.
    const Vec3 direction = normalized(d, {0, 0, 1});
    return {direction, any_perpendicular(direction)};
}

bool SceneObject::is_solid() const { return Solid::is(_kind); }

Mat4 SceneObject::local_matrix() const {
    // Builds an orthonormal frame: z comes from direction, and y is up with its part along z
    // removed; when up is parallel to z, y falls back to a perpendicular.
    const Vec3 z = normalized(direction, {0, 0, 1});
    Vec3 y = up - z * dot(up, z);
    y = normalized(y, any_perpendicular(z));
    const Vec3 x = cross(y, z);
    // x = y × z keeps the frame right-handed. Scaling comes first, then the axes, then the offset,
    // so the object scales along its own axes.
    return translation(position) * from_axes(x, y, z) * scaling(scale);
}

Mat4 SceneObject::world_matrix() const {
    Mat4 m = local_matrix();
    // Each ancestor's local matrix goes on the left, up to the root.
    for (const SceneObject* p = _parent; p; p = p->_parent) m = p->local_matrix() * m;
    return m;
}

void SceneObject::roll(double degrees) {
    const Vec3 axis = normalized(direction, {0, 0, 1});
    // The angle is negated to give roll its stated sense; direction stays as it is and only up
    // moves.
    up = rotated(up, axis, -degrees * std::numbers::pi / 180);
}

void SceneObject::reset_rotations() {
    direction = {0, 0, 1};
    up = {0, 1, 0};
}


Group::~Group() {
    // Children go first, so none outlives the group it points to.
    _children.clear();
}

void Group::clear() {
    // An empty group keeps its revision.
    if (_children.empty()) return;
    _children.clear();
    touch();
}

void Group::set_child(std::size_t index, std::unique_ptr<Group> child) {
    // The parent is set before the child moves in; the child it replaces is deleted along with its
    // subtree.
    child->_parent = this;
    // Any index past the end appends: index 10 on three children puts the child at index 3.
    if (index < _children.size())
        _children[index] = std::move(child);
    else
        _children.push_back(std::move(child));
    touch();
}

void Group::truncate(std::size_t count) {
    // The group never grows here; when nothing is cut it keeps its revision.
    if (count >= _children.size()) return;
    _children.resize(count);
    touch();
}

void Group::take_children(Group& source) {
    _children = std::move(source._children);
    // A moved-from vector is valid but not guaranteed empty, so it is cleared explicitly.
    source._children.clear();
    for (const auto& child : _children) child->_parent = this;
    // Both groups are touched, since both child lists changed.
    source.touch();
    touch();
}

namespace {

bool same_colours(const FaceColors& a, const FaceColors& b) {
    return a.ambient == b.ambient && a.diffuse == b.diffuse && a.emission == b.emission && a.specular == b.specular;
}

bool same_material(const MaterialRef& a, const MaterialRef& b) {
    // The same pointer, or both nil, is equal; a single nil is not.
    if (a == b) return true;
    if (!a || !b) return false;
    return a->name == b->name && same_colours(a->front, b->front) && a->has_back == b->has_back &&
           same_colours(a->back, b->back) && a->blending == b->blending && a->polygon_mode == b->polygon_mode;
}

}  // namespace

bool same_content(const SceneObject& a, const SceneObject& b) {
    if (a.kind() != b.kind() || a.position != b.position || a.scale != b.scale || a.direction != b.direction ||
        a.up != b.up || a.visible != b.visible || a.pickable != b.pickable || a.tag_entity != b.tag_entity ||
        a.tag_value != b.tag_value || a.hint != b.hint)
        return false;
    // Kinds were compared first, so b is of a's class when it is cast.
    if (const Group* g = a.as<Group>()) {
        const Group& h = static_cast<const Group&>(b);
        return g->cube_size == h.cube_size && g->batched == h.batched &&
               g->drawn_as_one_batch == h.drawn_as_one_batch && same_children(*g, h);
    }
    if (const Polyline* l = a.as<Polyline>()) {
        const Polyline& m = static_cast<const Polyline&>(b);
        return l->nodes == m.nodes && l->color == m.color && l->width == m.width && l->stipple == m.stipple &&
               l->antialiased == m.antialiased;
    }
    if (const Solid* s = a.as<Solid>()) {
        // A cube's size is compared first, then the material that all solids share.
        if (const Cube* c = a.as<Cube>())
            if (c->size != static_cast<const Cube&>(b).size) return false;
        return same_material(s->material, static_cast<const Solid&>(b).material);
    }
    // A text's glyphs follow its font, which may have been drawn again at another size since;
    // texts and sprites are never taken for the same.
    return false;
}

bool same_children(const Group& a, const Group& b) {
    // Order matters: the same children reordered do not compare equal.
    if (a.children().size() != b.children().size()) return false;
    for (std::size_t i = 0; i < a.children().size(); ++i)
        if (!same_content(*a.children()[i], *b.children()[i])) return false;
    return true;
}

void Group::touch() {
    const uint64_t r = next_revision();
    // A single number is taken and given to the whole chain up to the root.
    for (Group* g = this; g; g = g->parent()) g->_revision = r;
}

void Sprite::set_image(RgbaImage image) {
    _image = std::move(image);
    // A new revision is given even for identical pixels, so every set_image counts as a change of
    // the image.
    _image_revision = next_revision();
}

}  // namespace scene
