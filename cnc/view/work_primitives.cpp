// The pieces every work is drawn from: walls of a cut, tool circles and caps, centre rods,
// direction cones, snap spheres, help lines and reference lines.
#include <array>

#include "cnc/config/config.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/work_geometry.h"

namespace {

// Half a turn in radians (pi), the sweep of an end cap.
constexpr double half_turn = 180 * 0.017453292519943295;

// A solid of a work: blue under focus, the exported look, or the given one.
const scene::MaterialRef& solid_material(const WorkPaint& w, const scene::MaterialRef& exported,
                                         const scene::MaterialRef& otherwise) {
    // Focus is checked first, so it wins over the exported look.
    if (w.focused) return w.kit.focused;
    if (w.exported) return exported;
    return otherwise;
}

}  // namespace

// Scene coordinates are the millimetre values divided by 1000, so 250 mm becomes 0.25.
scene::Vec3 to_scene(const float3& mm) { return {mm.x / 1000, mm.y / 1000, mm.z / 1000}; }

// The three switches are read from the config once per kit. focused_line and not_exported_line
// read focused and not_exported, so those members must be declared before them, because members
// initialise in declaration order.
WorkKit::WorkKit(const TGLPainter& p)
    : help_lines(GetConfig()->get_paint_help_lines()),
      directions(GetConfig()->get_paint_directions()),
      axes(GetConfig()->get_paint_axes()),
      focused(p.material_ref(mat_focused)),
      drill_exported(p.material_ref(mat_drill_exported)),
      direction(p.material_ref(mat_direction)),
      not_exported(p.material_ref(mat_not_exported)),
      transparent(p.material_ref(mat_transparent)),
      points(scene::default_points_material()),
      focused_line(focused->front.ambient),
      not_exported_line(not_exported->front.ambient),
      down(scene::heading_along({0, 0, -1})) {}

// T is cube_size times 1000, so the depth code's T/1000 gives back cube_size as the height of the
// top face.
WorkPaint::WorkPaint(TGLPainter& painter, WorkKit& work_kit, const WorkValues& work)
    : p(painter),
      kit(work_kit),
      tag(work.tag),
      focused(work.focused),
      exported(work.exported),
      T(painter.works->cube_size * 1000),
      L(plate_size.x),
      W(plate_size.y) {}

// A focused line returns early with the focus colour, width 2 and the default stipple, so focus
// overrides both the given colour and the not-exported look. Pickability follows only the exported
// flag.
scene::Polyline& style_work_line(WorkPaint& w, const scene::Color& colour) {
    scene::Polyline& line = w.p.works->add<scene::Polyline>();
    set_tag(line, w.tag, 0);
    line.antialiased = true;
    line.pickable = w.exported;
    line.width = 1;
    if (w.focused) {
        line.color = w.kit.focused_line;
        line.width = 2;
        return line;
    }
    line.color = colour;
    line.stipple = dash_solid;
    if (!w.exported) {
        line.color = w.kit.not_exported_line;
        line.stipple = dash_help;
    }
    return line;
}

void add_depth_wall(WorkPaint& w, std::span<const float2> points, double a, double b, const scene::Color& colour) {
    if (points.size() < 2) return;
    scene::Polyline& line = style_work_line(w, colour);
    // The depth runs linearly from a at the first point to b at the last. For 3 points with a=2
    // and b=6, step is 2 and the depths are 2, 4 and 6. The size guard above keeps the divisor at
    // least 1.
    const double step = (b - a) / static_cast<double>(points.size() - 1);
    // Down from each point at its depth to the next at its own, up to the top face, back along
    // it and down again: each point goes to the scene once at its depth and once on top.
    const double top = w.T / 1000;
    // A depth is measured down from the top face, so z = (T - depth)/1000.
    const auto deep = [&](std::size_t i) {
        const float2& q = points[i];
        return scene::Vec3{q.x / 1000, q.y / 1000, (w.T - (a + static_cast<double>(i) * step)) / 1000};
    };
    // Each pair of neighbours adds exactly five nodes, a closed quad.
    line.nodes.reserve((points.size() - 1) * 5);
    scene::Vec3 p_deep = deep(0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const scene::Vec3 q_deep = deep(i + 1);
        line.nodes.push_back(p_deep);
        line.nodes.push_back(q_deep);
        line.nodes.push_back({q_deep.x, q_deep.y, top});
        line.nodes.push_back({p_deep.x, p_deep.y, top});
        line.nodes.push_back(p_deep);
        // Carries the deep end forward so each deep point is computed only once.
        p_deep = q_deep;
    }
}

void add_centre_wall(WorkPaint& w, const float2& s, const float2& e, double a, double b) {
    add_depth_wall(w, std::array{s, e}, a, b);
}

// kit.round is a scratch buffer shared by the tool shapes and is drawn right after it is filled.
// Passing the same depth as a and b gives a wall of constant depth.
void add_tool_circle(WorkPaint& w, const float2& m, double diameter, double depth) {
    w.kit.curves.circle(m, diameter / 2, 20, w.kit.round);
    add_depth_wall(w, w.kit.round, depth, depth, view_colours::orange);
    add_centre_rod(w, m, depth);
}

void add_tool_end_cap(WorkPaint& w, const float2& q, const float2& m, double depth) {
    // Fills kit.round with an arc about m starting at q and sweeping half a turn, the rounded end
    // of the band.
    w.kit.curves.arc(q, m, half_turn, 0.18, w.kit.round);
    add_depth_wall(w, w.kit.round, depth, depth, view_colours::orange);
    add_centre_rod(w, m, depth);
}

void add_centre_rod(WorkPaint& w, const float2& m, double length) {
    if (!w.kit.help_lines) return;
    scene::Cylinder& rod = w.p.works->add<scene::Cylinder>();
    set_tag(rod, w.tag, 0);
    rod.pickable = w.exported;
    rod.position = to_scene(w.top(m));
    rod.set_heading(w.kit.down);
    // The rod is thin across and as long as the depth along its downward heading. A depth of 18
    // gives a z scale of 0.018.
    rod.scale = {0.0003, 0.0003, length / 1000};
    // Focus gives the focus material, exported gives drill_exported, and anything else gives the
    // points material.
    rod.material = solid_material(w, w.kit.drill_exported, w.kit.points);
}

void add_direction_cone(WorkPaint& w, const float3& from, const float3& to) {
    if (!w.kit.directions) return;
    scene::Cone& cone = w.p.works->add<scene::Cone>();
    set_tag(cone, w.tag, 0);
    cone.pickable = w.exported;
    // from.z is a depth, so the cone sits at that depth below the top face. Going from depth 5 to
    // depth 10 gives a z part of 5 - 10 = -5, so the cone points down.
    cone.position = to_scene(w.top({from.x, from.y}, from.z));
    // Along the path as it is drawn: a depth grows downward.
    cone.point_along({to.x - from.x, to.y - from.y, from.z - to.z});
    cone.scale = {0.008, 0.008, 0.008};
    cone.material = solid_material(w, w.kit.direction, w.kit.not_exported);
}

void add_snap_sphere(WorkPaint& w, const float2& point, TDimensionContact code) {
    if (!w.exported) return;
    scene::Sphere& sphere = w.p.works->add<scene::Sphere>();
    // The contact code rides in the tag's value, so a pick on the sphere tells which point of the
    // work was hit.
    set_tag(sphere, w.tag, static_cast<float>(code));
    sphere.position = to_scene(w.top(point));
    sphere.scale = {0.003, 0.003, 0.003};
    // Without help lines the sphere is not seen, but dimensioning still snaps to it.
    if (!w.kit.help_lines) sphere.material = w.kit.transparent;
}

void add_help_line(WorkPaint& w, const float2& a, const float2& b, double depth) {
    if (!w.kit.help_lines) return;
    scene::Polyline& line = style_work_line(w, view_colours::dark_grey);
    line.nodes = {to_scene(w.top(a, depth)), to_scene(w.top(b, depth))};
    // These two lines override what style_work_line set. A help line is therefore always dashed
    // and never pickable, while focus still gives it width 2 and the focus colour.
    line.stipple = dash_help;
    line.pickable = false;
}

void add_reference_line(WorkPaint& w, const scene::Color& colour, const float3& from, const float3& to) {
    if (!w.kit.axes || !w.exported) return;
    // Built without style_work_line, so its colour stays the given axis colour whatever the focus
    // or export state. Only the width changes with focus.
    scene::Polyline& line = w.p.works->add<scene::Polyline>();
    set_tag(line, w.tag, 0);
    line.nodes = {to_scene(from), to_scene(to)};
    line.width = w.focused ? 2 : 1;
    line.stipple = dash_help;
    line.pickable = false;
    line.antialiased = true;
    line.color = colour;
}

void add_reference_lines(WorkPaint& w, TCorner k, const float2& q) {
    // Corners aLB and aLT measure x from 0, the others from L; aLB and aRB measure y from 0, the
    // others from W. With k = aRB and L = 2800, the red line runs from x = 2800 to q, and the
    // green one from y = 0 to q.
    const double x_edge = k == aLB || k == aLT ? 0 : w.L;
    const double y_edge = k == aLB || k == aRB ? 0 : w.W;
    add_reference_line(w, view_colours::red, w.top({x_edge, q.y}), w.top(q));
    add_reference_line(w, view_colours::green, w.top({q.x, y_edge}), w.top(q));
}
