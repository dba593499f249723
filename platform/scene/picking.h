#pragma once
// Picking on the CPU, from the scene data: which object lies under a view point. An object is
// hit when its shape lies within `radius` pixels of the point (a line also counts its width);
// of several, the nearest to the camera wins. Invisible objects (and their children) and objects
// that are not pickable are passed over; they hide nothing.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace scene {

struct PickHit {
    const SceneObject* object = nullptr;
    double depth = 0;             // along the camera's line of sight
    uint64_t scene_revision = 0;  // of the root picked in

    explicit operator bool() const { return object != nullptr; }
    // The object may still be read: nothing was added to or deleted from the root since.
    bool valid_in(const Group& root) const { return object && root.revision() == scene_revision; }
};

class Picker {
public:
    // Batched groups keep their candidates between picks until they change.
    PickHit pick(const Group& root, const Camera& camera, Viewport view, double x, double y, double radius = 3);

private:
    struct Candidate {
        const SceneObject* object = nullptr;
        Box bounds;         // world box
        Mat4 shape;         // solids and texts: unit shape (or text plane) to world
        uint32_t first = 0;  // polylines: their world nodes in the node list
        uint32_t count = 0;
        Box text_box;       // texts: the glyphs' box in the text plane
    };
    struct Candidates {
        std::vector<Candidate> items;
        std::vector<Vec3> nodes;
        uint64_t revision = 0;
        Mat4 world;  // of the group when gathered
        bool used = false;
    };
    struct Query;

    void gather(const Group& group, const Mat4& world, Query& q);
    static void add_candidate(const SceneObject& object, const Mat4& world, Candidates& out);
    static void add_subtree(const Group& group, const Mat4& world, Candidates& out);
    static void test(const Candidates& list, Query& q);

    std::unordered_map<const Group*, Candidates> _cache;
};

}  // namespace scene
