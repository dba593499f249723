#pragma once
// The scene as plain data: a tree of objects, each placed in its parent. Groups hold children;
// the other kinds are what is drawn: polylines, the four solids, flat texts and sprites.
//
// Every object may carry a tag for picking: an uncounted pointer to whatever the application
// wants back (tag_entity) and a number (tag_value). The scene never dereferences the tag.
//
//   scene::Group layer;
//   auto& line = layer.add<scene::Polyline>();
//   line.nodes = {{0, 0, 0}, {1, 0, 0}};
//   line.color = {0, 0, 0, 1};
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/bitmap_font.h"
#include "platform/scene/color.h"
#include "platform/scene/material.h"
#include "platform/scene/rgba_image.h"
#include "platform/scene/scene_math.h"

namespace scene {

enum class ObjectKind { group, polyline, cube, cylinder, cone, sphere, flat_text, sprite };

class Group;

// The direction and up of an object pointed along a direction (SceneObject::point_along).
struct Heading {
    Vec3 direction, up;
};
Heading heading_along(const Vec3& d);

class SceneObject {
public:
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectKind kind() const { return _kind; }
    bool is_solid() const;

    // Placement in the parent: the object's z axis points along `direction`, its y axis as near
    // to `up` as that allows; then it is scaled along its own axes.
    Vec3 position;
    Vec3 scale{1, 1, 1};
    Vec3 direction{0, 0, 1};
    Vec3 up{0, 1, 0};
    bool visible = true;   // an invisible object hides its children too
    bool pickable = true;  // a non-pickable object neither is picked nor hides what lies behind
    const void* tag_entity = nullptr;
    float tag_value = 0;
    std::string hint;

    Group* parent() const { return _parent; }
    Mat4 local_matrix() const;
    Mat4 world_matrix() const;

    // Turns the object about its direction by the angle in degrees (clockwise seen from the
    // side the direction points to).
    void roll(double degrees);
    // Direction and up back to the parent's z and y axes.
    void reset_rotations();
    // Points the z axis along d (any length), keeping y perpendicular to it.
    void point_along(const Vec3& d) { set_heading(heading_along(d)); }
    // The same with the heading worked out before, for many objects pointed alike.
    void set_heading(const Heading& h) {
        direction = h.direction;
        up = h.up;
    }

    // The object as its kind; nil for another kind.
    template <class T>
    T* as() {
        return T::is(_kind) ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return T::is(_kind) ? static_cast<const T*>(this) : nullptr;
    }

protected:
    explicit SceneObject(ObjectKind kind) : _kind(kind) {}

private:
    friend class Group;
    ObjectKind _kind;
    Group* _parent = nullptr;
};

// An empty object that places and holds its children (a layer).
class Group : public SceneObject {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::group; }
    Group() : SceneObject(ObjectKind::group) {}
    ~Group() override;

    // A size the application may use as it likes (the group draws nothing).
    double cube_size = 1;
    // The content is drawn and picked from caches that are rebuilt when an object is added or
    // deleted anywhere below the group, or when the group moves: fill such a group by clearing
    // it and adding objects, never by changing objects already in it.
    bool batched = false;
    // For a group that is not batched itself: the batched groups below it, each cached on its
    // own, are drawn as one batch of them all would be (the things of one look together, the
    // looks in the order they first appear), so that where things of two looks lie on one
    // another the same one shows however the layer is cut into batches.
    bool drawn_as_one_batch = false;

    template <class T>
    T& add() {
        return add(std::make_unique<T>());
    }
    template <class T>
    T& add(std::unique_ptr<T> child) {
        T& ref = *child;
        child->_parent = this;
        _children.push_back(std::move(child));
        touch();
        return ref;
    }
    // Makes room for that many children at once, rather than growing the list as they come.
    void reserve(std::size_t count) { _children.reserve(count); }
    // Deletes every child (and everything below them).
    void clear();
    // Puts the group in place of the child at the index (appended at the end), or deletes the
    // children from the index on (nil); only then does the group change.
    void set_child(std::size_t index, std::unique_ptr<Group> child);
    void truncate(std::size_t count);
    // Takes the children of `source` in place of its own (source is left empty).
    void take_children(Group& source);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return _children; }

    // Changes whenever an object is added or deleted anywhere below the group.
    uint64_t revision() const { return _revision; }
    // Gives the group and its ancestors a new revision.
    void touch();

private:
    std::vector<std::unique_ptr<SceneObject>> _children;
    uint64_t _revision = 0;
};

// Straight lines through the nodes, in one colour. stipple is the 16-bit dash pattern of the
// line (bit 0 first); 0xFFFF is solid.
class Polyline : public SceneObject {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::polyline; }
    Polyline() : SceneObject(ObjectKind::polyline) {}

    std::vector<Vec3> nodes;
    Color color;
    float width = 1;  // pixels
    uint16_t stipple = 0xFFFF;
    bool antialiased = false;
};

// Cubes, cylinders, cones and spheres: unit shapes that the placement scales.
class Solid : public SceneObject {
public:
    static bool is(ObjectKind k) {
        return k == ObjectKind::cube || k == ObjectKind::cylinder || k == ObjectKind::cone ||
               k == ObjectKind::sphere;
    }
    MaterialRef material;  // nil: default_material()

protected:
    using SceneObject::SceneObject;
};

// A box centred on its position; `size` gives its width (x), height (y) and depth (z).
class Cube : public Solid {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::cube; }
    Cube() : Solid(ObjectKind::cube) {}
    Vec3 size{1, 1, 1};
};

// Radius 0.5, from its position one unit along its z axis.
class Cylinder : public Solid {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::cylinder; }
    Cylinder() : Solid(ObjectKind::cylinder) {}
};

// Base radius 0.5 and height 1, centred on its position, the tip toward its z axis.
class Cone : public Solid {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::cone; }
    Cone() : Solid(ObjectKind::cone) {}
};

// Diameter 1, centred on its position.
class Sphere : public Solid {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::sphere; }
    Sphere() : Solid(ObjectKind::sphere) {}
};

// A text in the object's x-y plane, facing its z axis, in font pixels scaled by the placement.
class FlatText : public SceneObject {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::flat_text; }
    FlatText() : SceneObject(ObjectKind::flat_text) {}

    std::string text;
    const BitmapFont* font = nullptr;  // not owned; nothing is drawn without one
    Color color;
    HAlign h_align = HAlign::left;
    VAlign v_align = VAlign::top;
    bool two_sided = false;  // also readable (mirrored) from behind
};

// A picture drawn over the view at a fixed pixel size: position x and y give its centre in view
// pixels from the top left; z and the placement's other fields are not used.
class Sprite : public SceneObject {
public:
    static bool is(ObjectKind k) { return k == ObjectKind::sprite; }
    Sprite() : SceneObject(ObjectKind::sprite) {}

    int width = 0;
    int height = 0;
    // Premultiplied by opacity.
    const RgbaImage& image() const { return _image; }
    void set_image(RgbaImage image);
    uint64_t image_revision() const { return _image_revision; }

private:
    RgbaImage _image;
    uint64_t _image_revision = 0;
};

// Whether the two draw and pick the same: the same kinds in the same order with the same fields
// (tags included), materials compared by what they hold. Texts and sprites never count as the
// same (what they show lives in their font or image).
bool same_content(const SceneObject& a, const SceneObject& b);
// Whether the two groups' children are the same content, in the same order.
bool same_children(const Group& a, const Group& b);

// Calls visit(object, world matrix) for every visible object below the group that is not a
// group, in drawing order; an invisible object's children are passed over with it.
template <class Visit>
void for_each_visible_object(const Group& group, const Mat4& world, Visit&& visit) {
    for (const auto& child : group.children()) {
        if (!child->visible) continue;
        const Mat4 child_world = world * child->local_matrix();
        if (const Group* g = child->as<Group>())
            for_each_visible_object(*g, child_world, visit);
        else
            visit(*child, child_world);
    }
}

}  // namespace scene
