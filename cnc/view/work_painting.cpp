// The works of a program in the scene: which elements are drawn, and what each kind draws.
#include <algorithm>

#include "base/curve_flattening.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/view_flattening.h"
#include "cnc/view/work_geometry.h"

namespace {

constexpr double degrees_to_radians = 0.017453292519943295;
constexpr double arc_step = 0.09;

// Where a segment stands in a path: the start shows a direction cone and a tool circle, the end
// an end cap. A segment outside a path is both.
struct PathPlace {
    bool starts;
    bool ends;
};

PathPlace path_place(IEntityCNC& segment) {
    const int i = segment.get_setup_index();
    if (i < 0) return {true, true};
    const ComPtr<IEntityCNC> parent = segment.get_parent();
    const bool last = i == parent->get_count() - 1 || supports<ISetupGroupCNC>(parent->get_item(i + 1));
    return {i == 0, last};
}

// What every cut is drawn from: its ends (millimetres from the origin corner), its depths at
// them, the width of its band and the tool's side of the path.
struct CutValues {
    PathPlace place;
    float2 S, E;
    double dS, dE;
    double width;
    TCorrection c;

    explicit CutValues(ISegmentCNC& cut)
        : place(path_place(cut)),
          S(cut.get_origin_pointStart()),
          E(cut.get_origin_pointEnd()),
          dS(cut.get_depth()),
          dE(cut.get_depthEnd()),
          width(cut.get_thicknes()),
          c(cut.get_workingCorrection()) {}
};

float2 xy(const float3& p) { return {p.x, p.y}; }

// The reference lines of a drilling or helper point on a side face, from `from` to the edge of
// its working corner.
void side_reference_lines(WorkPaint& w, TSide side, TCorner k, const float3& from, double depth_offset) {
    using namespace view_colours;
    switch (side) {
        case Side1: {
            const float3 a(from.x + depth_offset, from.y, from.z);
            add_reference_line(w, green, a, float3(a.x, k == aLB ? 0 : w.W, a.z));
            break;
        }
        case Side2: {
            const float3 a(from.x, from.y + depth_offset, from.z);
            add_reference_line(w, red, a, float3(k == aLB ? 0 : w.L, a.y, a.z));
            break;
        }
        case Side3: {
            const float3 a(from.x - depth_offset, from.y, from.z);
            add_reference_line(w, green, a, float3(a.x, k == aRB ? 0 : w.W, a.z));
            break;
        }
        case Side4: {
            const float3 a(from.x, from.y - depth_offset, from.z);
            add_reference_line(w, red, a, float3(k == aLT ? 0 : w.L, a.y, a.z));
            break;
        }
        case Side5: {
            add_reference_line(w, red, from, float3(k == aLB || k == aLT ? 0 : w.L, from.y, from.z));
            add_reference_line(w, green, from, float3(from.x, k == aLB || k == aRB ? 0 : w.W, from.z));
            break;
        }
        default:
            break;
    }
}

// Into the board from each face.
scene::Vec3 inward(TSide side) {
    switch (side) {
        case Side1: return {1, 0, 0};
        case Side2: return {0, 1, 0};
        case Side3: return {-1, 0, 0};
        case Side4: return {0, -1, 0};
        case Side5: return {0, 0, 1};
        default: return {0, 0, -1};
    }
}

bool drawn_by_walk(IEntityCNC& e, IEditorCNC& editor) {
    if (!e.get_total_active()) return false;
    const TSerie serie = e.get_serie();
    if (serie.active && serie.quantity < 1) return false;
    if (!e.get_total_exportToCnc() && !editor.is_under_focused(&e)) return false;
    return !e.get_total_has_error();
}

void paint_segment(TGLPainter& p, const ComPtr<IEntityCNC>& e) {
    if (const auto line = query<ILineCNC>(e))
        paint_line(p, *line);
    else if (const auto arc = query<IArcCNC>(e))
        paint_arc(p, *arc);
    else if (const auto bezier = query<IBezierCNC>(e))
        paint_bezier(p, *bezier);
}

void paint_walked(TGLPainter& p, const ComPtr<IEntityCNC>& e);

void works_walk(TGLPainter& p, IEntityCNC& parent) {
    for (int i = 0, n = parent.get_count(); i < n; ++i) paint_walked(p, parent.get_item(i));
}

void paint_walked(TGLPainter& p, const ComPtr<IEntityCNC>& e) {
    if (!drawn_by_walk(*e, *p._editor)) return;
    if (const auto drill = query<IDrillCNC>(e)) {
        paint_drill(p, *drill);
    } else if (const auto helper = query<IHelperCNC>(e)) {
        paint_helper(p, *helper);
    } else if (const auto cut = query<ICutParametersCNC>(e); cut && !cut->get_outline()) {
        if (const auto arc = query<IArcCNC>(e))
            paint_arc(p, *arc);
        else if (const auto bezier = query<IBezierCNC>(e))
            paint_bezier(p, *bezier);
        else if (const auto line = query<ILineCNC>(e))
            paint_line(p, *line);
    }
    works_walk(p, *e);
}

// One element of a child list in the contour pass; false when it ends the list.
bool contour_step(TGLPainter& p, const ComPtr<IEntityCNC>& e);

void contour_walk(TGLPainter& p, IEntityCNC& parent) {
    for (int i = 0, n = parent.get_count(); i < n; ++i)
        if (!contour_step(p, parent.get_item(i))) return;
}

bool contour_step(TGLPainter& p, const ComPtr<IEntityCNC>& e) {
    // An outline broken at a member ends there. The outline group itself counts its members'
    // errors as its own; it is passed into, or one broken member would hide the whole outline
    // and every outline after it.
    if (e->is_in_outline() && !supports<IGroupCNC>(e)) {
        if (e->get_total_has_error()) return false;
        paint_segment(p, e);
    }
    contour_walk(p, *e);
    return true;
}

}  // namespace

void paint_works(TGLPainter& p, bool contour) {
    // The elements of the program draw into a few groups of neighbours, and a group that draws as
    // before is kept: the view then draws it from what it has, and only the changed ones are sent
    // again. Few enough groups that turning the view stays a handful of draw calls.
    constexpr int most_groups = 64;
    scene::Group& layer = *p.works;
    const ComPtr<IProgramCNC> program = p._editor->cnc();
    struct Restore {
        TGLPainter& p;
        scene::Group& layer;
        ~Restore() { p.works = &layer; }
    } restore{p, layer};
    bool contour_open = contour;
    const int count = program->get_count();
    const int per_group = std::max(1, (count + most_groups - 1) / most_groups);
    std::size_t groups = 0;
    for (int first = 0; first < count; first += per_group, ++groups) {
        auto fresh = std::make_unique<scene::Group>();
        fresh->batched = true;
        fresh->cube_size = layer.cube_size;
        p.works = fresh.get();
        for (int i = first; i < std::min(count, first + per_group); ++i) {
            const ComPtr<IEntityCNC> e = program->get_item(i);
            paint_walked(p, e);
            if (contour_open) contour_open = contour_step(p, e);
        }
        p.works = &layer;
        if (groups < layer.children().size() && scene::same_content(*layer.children()[groups], *fresh)) continue;
        layer.set_child(groups, std::move(fresh));
    }
    layer.truncate(groups);
}

void paint_drill(TGLPainter& p, IDrillCNC& drill) {
    WorkPaint w(p, drill);
    const float3 at = drill.get_origin_point();
    const double d = drill.get_diameter();
    const double D = drill.get_depth();
    const TSide side = drill.get_workingSide();

    scene::Cylinder& hole = p.works->add<scene::Cylinder>();
    set_tag(hole, w.tag, static_cast<float>(dc_drill));
    hole.pickable = w.exported;
    hole.position = to_scene(at);
    hole.point_along(inward(side));
    hole.scale = {d / 1000, d / 1000, D / 1000};
    hole.material = p.material_ref(w.focused ? mat_focused : mat_drill_exported);

    if (side == Side0)
        add_reference_lines(w, drill, xy(at));
    else
        side_reference_lines(w, side, drill.get_workingCorner(), side == Side5 ? float3(at.x, at.y, D) : at, D);
}

void paint_helper(TGLPainter& p, IHelperCNC& helper) {
    WorkPaint w(p, helper);
    const float3 at = helper.get_origin_point();
    const TSide side = helper.get_workingSide();
    if (w.exported) {
        // A cross along the two axes of the helper's face.
        const bool z_first = side == Side1 || side == Side3;
        const bool z_second = side == Side2 || side == Side4;
        const float3 u = z_first ? float3(0, 0, 5) : float3(5, 0, 0);
        const float3 v = z_second ? float3(0, 0, 5) : float3(0, 5, 0);
        scene::Polyline& cross = p.works->add<scene::Polyline>();
        set_tag(cross, w.tag, 0);
        cross.hint = "_helper_";
        cross.width = w.focused ? 2 : 1;
        cross.antialiased = true;
        cross.color = view_colours::black;
        for (const float3& node : {at - u, at + u, at, at - v, at + v}) cross.nodes.push_back(to_scene(node));
    }
    add_snap_sphere(w, xy(at), dc_helper);
    if (side == Side0)
        add_reference_lines(w, helper, xy(at));
    else
        side_reference_lines(w, side, helper.get_workingCorner(), at, 0);
}

void paint_line(TGLPainter& p, ILineCNC& line) {
    if (line.get_side() != Side0) return;
    WorkPaint w(p, line);
    const auto [place, S, E, dS, dE, width, c] = CutValues(line);
    const auto band = band_corners(S, E, c, width);

    if (place.starts) add_direction_cone(w, make_float3(S, dS), make_float3(E, dE));
    if (c == corrCentral) add_centre_wall(w, S, E, dS, dE);
    add_depth_wall(w, {band.c1, band.c3}, dS, dE);
    add_depth_wall(w, {band.c2, band.c4}, dS, dE);
    if (line.get_tool().tool_type == ttCut) {
        // A saw leaves square ends.
        add_depth_wall(w, {band.c2, band.c1}, dS, dS);
        add_depth_wall(w, {band.c4, band.c3}, dE, dE);
    } else {
        if (place.starts) add_tool_circle(w, midpoint(band.c1, band.c2), width, dS);
        if (place.ends) add_tool_end_cap(w, band.c3, midpoint(band.c3, band.c4), dE);
    }
    add_reference_lines(w, line, S);
    add_snap_sphere(w, S, dc_start);
    add_snap_sphere(w, E, dc_koniec);
}

void paint_arc(TGLPainter& p, IArcCNC& arc) {
    WorkPaint w(p, arc);
    const auto [place, S, E, dS, dE, width, c] = CutValues(arc);
    const float2 C = arc.get_origin_pointCenter();
    const double a = -arc.get_workingAngle() * degrees_to_radians;

    const std::vector<float2> centre = flatten_view_arc(S, C, a, arc_step);
    const TCutEdgePoints edges = cut_edge_points(arc, S, C);
    const std::vector<float2> edge1 = flatten_view_arc(xy(edges.q1), C, a, arc_step);
    const std::vector<float2> edge2 = flatten_view_arc(xy(edges.q2), C, a, arc_step);

    add_depth_wall(w, centre, dS, dE);
    if (place.starts) add_tool_circle(w, midpoint(edge1.front(), edge2.front()), width, dS);
    if (c != corrRight) add_depth_wall(w, edge1, dS, dE);
    if (c != corrLeft) add_depth_wall(w, edge2, dS, dE);
    if (place.ends) add_tool_end_cap(w, edge1.back(), midpoint(edge1.back(), edge2.back()), dE);
    if (place.starts) add_direction_cone(w, make_float3(centre[0], dS), make_float3(centre[1], dS));
    add_help_line(w, C, centre.front(), 0);
    add_help_line(w, C, centre.back(), 0);
    add_reference_lines(w, arc, S);
    add_snap_sphere(w, S, dc_start);
    add_snap_sphere(w, centre.back(), dc_koniec);
    add_snap_sphere(w, C, dc_cent);
}

void paint_bezier(TGLPainter& p, IBezierCNC& bezier) {
    WorkPaint w(p, bezier);
    const auto [place, P1, P4, dS, dE, width, c] = CutValues(bezier);
    const float2 P2 = bezier.get_origin_P2();
    const float2 P3 = bezier.get_origin_P3();

    const std::vector<float2> curve = flatten_bezier(P1, P2, P3, P4, 64);
    const std::size_t n = curve.size();
    if (place.starts) add_tool_circle(w, offset_point(curve[0], curve[1], c, width / 2), width, dS);
    if (place.ends) {
        const auto band = band_corners(curve[n - 2], curve[n - 1], c, width);
        add_tool_end_cap(w, band.c3, midpoint(band.c3, band.c4), dE);
    }
    add_depth_wall(w, curve, dS, dE);
    if (place.starts) add_direction_cone(w, make_float3(curve[0], dS), make_float3(curve[1], dS));
    add_help_line(w, P2, P1, 0);
    add_centre_rod(w, P2, dS);
    add_help_line(w, P3, P4, 0);
    add_centre_rod(w, P3, dE);
    add_reference_lines(w, bezier, P1);
    add_snap_sphere(w, P1, dc_start);
    add_snap_sphere(w, P4, dc_koniec);
    add_snap_sphere(w, P2, dc_P2);
    add_snap_sphere(w, P3, dc_P3);
}
