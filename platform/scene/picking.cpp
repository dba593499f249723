/*
 * Picks the object under a view point by gathering candidates from the scene tree and testing each
 * one against the point. pick() builds a Query holding five rays, then gather() walks the tree: a
 * batched group gets a Candidates list in _cache, keyed by the group's address and rebuilt only
 * when its revision or world matrix changed, while other objects go into the query's loose list
 * for this pick only. test() first rejects a candidate by its box's outline on screen, then
 * measures polylines segment by segment in view pixels and intersects solids and texts in their
 * local space. offer() keeps the smallest depth, and cache entries no pick reached are erased at
 * the end.
 */
#include "platform/scene/picking.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/unit_shapes.h"

namespace scene {

struct Picker::Query {
    Projector projector;
    double x = 0, y = 0, radius = 0;
    bool perspective = true;
    Vec3 forward;
    // The line of sight through the point and four more a radius away: a small solid is hit
    // when any of them meets it.
    Ray rays[5];
    PickHit best;
    // Addresses of _cache entries: an unordered_map keeps its elements in place when later
    // insertions rehash it, so they stay valid until the erase at the end of pick.
    std::vector<const Candidates*> lists;
    Candidates loose;  // objects outside batched groups, gathered for this pick only

    // Strictly smaller depth only: on a tie the object offered first stays, so the testing order
    // settles equal depths.
    void offer(const SceneObject* object, double depth) {
        if (!best || depth < best.depth) {
            best.object = object;
            best.depth = depth;
        }
    }
};

namespace {

// Distance in pixels from (px, py) to segment a-b; `along` gets where the nearest point lies, 0 at
// a and 1 at b. Example: a (0,0), b (10,0), point (4,3) gives along 0.4 and distance 3. When a
// equals b, len2 is 0, along is 0 and the distance is to a.
double segment_distance(double px, double py, const ScreenPoint& a, const ScreenPoint& b, double& along) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    along = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0;
    const double cx = a.x + along * dx - px, cy = a.y + along * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// The box of a text's glyphs in its plane, in font pixels.
Box text_box(const FlatText& text) {
    Box box;
    if (!text.font) return box;
    // Each glyph quad adds only its two corners, at z 0, so the box is flat in the text's own
    // plane.
    for (const GlyphQuad& q : text.font->layout(text.text, text.h_align, text.v_align)) {
        box.add({q.x0, q.y0, 0});
        box.add({q.x1, q.y1, 0});
    }
    return box;
}

}  // namespace

PickHit Picker::pick(const Group& root, const Camera& camera, Viewport view, double x, double y, double radius) {
    Query q;
    q.projector = camera.projector(view);
    q.x = x;
    q.y = y;
    q.radius = radius;
    q.perspective = camera.style == CameraStyle::perspective;
    q.forward = camera.forward();
    // Centre, left, right, up and down by the radius: radius 3 at (100, 50) gives rays through
    // (97,50), (103,50), (100,47) and (100,53).
    const double offsets[5][2] = {{0, 0}, {-radius, 0}, {radius, 0}, {0, -radius}, {0, radius}};
    for (int i = 0; i < 5; ++i) q.rays[i] = camera.ray_through(view, x + offsets[i][0], y + offsets[i][1]);

    // Every entry starts unused; gather marks the batched groups it reaches, and the erase below
    // drops the rest, so a group that is gone or hidden loses its list.
    for (auto& [group, list] : _cache) list.used = false;
    if (root.visible) gather(root, root.world_matrix(), q);
    // Loose objects are tested before the batched lists, which, with offer's strict comparison,
    // decides ties.
    test(q.loose, q);
    for (const Candidates* list : q.lists) test(*list, q);
    std::erase_if(_cache, [](const auto& entry) { return !entry.second.used; });

    // Stamped with the root's revision so valid_in can tell later whether the object pointer may
    // still be read.
    q.best.scene_revision = root.revision();
    return q.best;
}

void Picker::gather(const Group& group, const Mat4& world, Query& q) {
    if (group.batched) {
        Candidates& list = _cache[&group];
        // The world matrix is compared element by element as well, so a group whose placement
        // changed is rebuilt too.
        if (list.revision != group.revision() || list.world.m != world.m) {
            list.items.clear();
            list.nodes.clear();
            add_subtree(group, world, list);
            list.revision = group.revision();
            list.world = world;
        }
        list.used = true;
        // Its objects are all in the list, so the walk does not go below a batched group.
        q.lists.push_back(&list);
        return;
    }
    for (const auto& child : group.children()) {
        if (!child->visible) continue;
        const Mat4 child_world = world * child->local_matrix();
        if (const Group* g = child->as<Group>())
            gather(*g, child_world, q);
        else
            add_candidate(*child, child_world, q.loose);
    }
}

void Picker::add_subtree(const Group& group, const Mat4& world, Candidates& out) {
    for_each_visible_object(group, world,
                            [&](const SceneObject& object, const Mat4& m) { add_candidate(object, m, out); });
}

void Picker::add_candidate(const SceneObject& object, const Mat4& world, Candidates& out) {
    if (!object.pickable) return;
    Candidate c;
    c.object = &object;
    c.shape = world;
    if (const Polyline* line = object.as<Polyline>()) {
        // Nodes go into the list's shared store already in world space, so test only has to
        // project them; first and count find this line's run.
        c.first = static_cast<uint32_t>(out.nodes.size());
        for (const Vec3& n : line->nodes) {
            const Vec3 p = world.transform_point(n);
            out.nodes.push_back(p);
            c.bounds.add(p);
        }
        c.count = static_cast<uint32_t>(line->nodes.size());
    } else if (const Solid* solid = object.as<Solid>()) {
        c.shape = shape_matrix(*solid, world);
        c.bounds = unit_bounds(object.kind()).transformed(c.shape);
    } else if (const FlatText* text = object.as<FlatText>()) {
        c.text_box = text_box(*text);
        c.bounds = c.text_box.transformed(world);
    } else {
        return;  // sprites lie over the view, outside the world
    }
    // A candidate whose bounds stay empty, such as a polyline without nodes, is never stored.
    if (!c.bounds.empty()) out.items.push_back(c);
}

void Picker::test(const Candidates& list, Query& q) {
    for (const Candidate& c : list.items) {
        const SceneObject& object = *c.object;
        // Half a line's width counts as well: radius 3 and width 4 give a reach of 5 pixels.
        const double reach = q.radius + (object.kind() == ObjectKind::polyline
                                             ? static_cast<const Polyline&>(object).width / 2.0
                                             : 0.0);
        // Quick rejection: the point lies outside the box's outline in the view.
        bool check_outline = true;
        double min_x = HUGE_VAL, max_x = -HUGE_VAL, min_y = HUGE_VAL, max_y = -HUGE_VAL;
        // Bits of i pick the corner: i = 5 (binary 101) takes max x, min y, max z. A corner behind
        // the camera stops the loop, since the outline would mean nothing, and no rejection is
        // made.
        for (int i = 0; i < 8 && check_outline; ++i) {
            const ScreenPoint s = q.projector.project({i & 1 ? c.bounds.max.x : c.bounds.min.x,
                                                       i & 2 ? c.bounds.max.y : c.bounds.min.y,
                                                       i & 4 ? c.bounds.max.z : c.bounds.min.z});
            if (!s.in_front) check_outline = false;
            min_x = std::min(min_x, s.x);
            max_x = std::max(max_x, s.x);
            min_y = std::min(min_y, s.y);
            max_y = std::max(max_y, s.y);
        }
        if (check_outline &&
            (q.x < min_x - reach || q.x > max_x + reach || q.y < min_y - reach || q.y > max_y + reach))
            continue;

        if (object.kind() == ObjectKind::polyline) {
            // A segment with an end behind the camera is passed over; the depth of a hit is
            // interpolated at the nearest point's `along`.
            for (uint32_t i = 1; i < c.count; ++i) {
                const ScreenPoint a = q.projector.project(list.nodes[c.first + i - 1]);
                const ScreenPoint b = q.projector.project(list.nodes[c.first + i]);
                if (!a.in_front || !b.in_front) continue;
                double along = 0;
                if (segment_distance(q.x, q.y, a, b, along) <= reach)
                    q.offer(&object, a.depth + (b.depth - a.depth) * along);
            }
            // A line of one node is tested as a point.
            if (c.count == 1) {
                const ScreenPoint a = q.projector.project(list.nodes[c.first]);
                double along = 0;
                if (a.in_front && segment_distance(q.x, q.y, a, a, along) <= reach) q.offer(&object, a.depth);
            }
            continue;
        }

        // Ray origin and direction go through the same inverse, so a hit's t in local space is
        // also its parameter along the world ray.
        const Mat4 to_local = inverse(c.shape);
        for (const Ray& ray : q.rays) {
            const Vec3 o = to_local.transform_point(ray.origin);
            const Vec3 d = to_local.transform_direction(ray.direction);
            std::optional<double> t;
            if (object.kind() == ObjectKind::flat_text) {
                // The text lies in its local plane z = 0; a ray nearly parallel to it finds no
                // crossing.
                if (std::fabs(d.z) > 1e-300) {
                    const double tt = -o.z / d.z;
                    const double px = o.x + tt * d.x, py = o.y + tt * d.y;
                    if (px >= c.text_box.min.x && px <= c.text_box.max.x && py >= c.text_box.min.y &&
                        py <= c.text_box.max.y)
                        t = tt;
                }
            } else {
                t = intersect_unit_shape(object.kind(), o, d);
            }
            // In perspective only hits in front of the eye count; orthographic views keep hits at
            // any t.
            if (!t || (q.perspective && *t <= 0)) continue;
            // Depth is t times the ray direction's share along the camera's forward axis, the
            // distance along the line of sight.
            q.offer(&object, *t * dot(ray.direction, q.forward));
        }
    }
}

}  // namespace scene
