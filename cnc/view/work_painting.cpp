// The works of a program in the scene: which elements are drawn, and what each kind draws.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "cnc/config/config.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/work_geometry.h"

namespace {

// Pi divided by 180.
constexpr double degrees_to_radians = 0.017453292519943295;
// The step handed to the flattener for the centre line and both edge curves of every arc.
constexpr double arc_step = 0.09;

// An index below 0 marks both the start and the end. Otherwise a segment starts its path at index
// 0 and ends it at the parent's last item, or where the next sibling is a setup group. For
// example, index 1 of 3 with a setup group at index 2 gives {false, true}.
PathPlace path_place(IEntityCNC& segment) {
    const int i = segment.get_setup_index();
    if (i < 0) return {true, true};
    const ComPtr<IEntityCNC> parent = segment.get_parent();
    const bool last = i == parent->get_count() - 1 || supports<ISetupGroupCNC>(parent->get_item(i + 1));
    return {i == 0, last};
}

// These are plain values, so drawing no longer needs the model, and a later reading can be
// compared with them to see whether the work changed.
CutValues cut_values(ISegmentCNC& cut) {
    CutValues v;
    v.place = path_place(cut);
    v.S = cut.get_origin_pointStart();
    v.E = cut.get_origin_pointEnd();
    v.dS = cut.get_depth();
    v.dE = cut.get_depthEnd();
    v.width = cut.get_thicknes();
    v.c = cut.get_workingCorrection();
    return v;
}

float2 xy(const float3& p) { return {p.x, p.y}; }

// The reference lines of a drilling or helper point on a side face, from `from` to the edge of
// its working corner.
void side_reference_lines(WorkPaint& w, TSide side, TCorner k, const float3& from, double depth_offset) {
    using namespace view_colours;
    // For faces 1 to 4, the start is first moved `depth_offset` into the board along the face's
    // inward axis; one line then runs across the board to 0 or L/W, depending on the corner. For
    // example, Side2 with corner aLB, from (100, 0, 10) and offset 8, gives a line from (100, 8,
    // 10) to (0, 8, 10). Side5 draws two lines from `from` itself, and any other side draws none.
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
    // Side0 and any other side not listed point down along -z.
    switch (side) {
        case Side1: return {1, 0, 0};
        case Side2: return {0, 1, 0};
        case Side3: return {-1, 0, 0};
        case Side4: return {0, -1, 0};
        case Side5: return {0, 0, 1};
        default: return {0, 0, -1};
    }
}


// Reading: the values of each drawn work, its look already read.

void read_drill(WorkValues v, IDrillCNC& drill, std::vector<WorkValues>& out) {
    // Each reader takes the look by value, sets its shape to the kind's values and appends it, so
    // `out` keeps the walk's order.
    DrillValues& d = v.shape.emplace<DrillValues>();
    d.at = drill.get_origin_point();
    d.d = drill.get_diameter();
    d.D = drill.get_depth();
    d.side = drill.get_workingSide();
    d.corner = drill.get_workingCorner();
    out.push_back(v);
}

void read_helper(WorkValues v, IHelperCNC& helper, std::vector<WorkValues>& out) {
    HelperValues& h = v.shape.emplace<HelperValues>();
    h.at = helper.get_origin_point();
    h.side = helper.get_workingSide();
    h.corner = helper.get_workingCorner();
    out.push_back(v);
}

void read_line(WorkValues v, ILineCNC& line, std::vector<WorkValues>& out) {
    // Only lines on Side0 are drawn; any other line adds nothing.
    if (line.get_side() != Side0) return;
    LineValues& l = v.shape.emplace<LineValues>();
    l.cut = cut_values(line);
    l.saw = line.get_tool().tool_type == ttCut;
    l.corner = line.get_workingCorner();
    out.push_back(v);
}

void read_arc(WorkValues v, IArcCNC& arc, std::vector<WorkValues>& out) {
    ArcValues& a = v.shape.emplace<ArcValues>();
    a.cut = cut_values(arc);
    a.C = arc.get_origin_pointCenter();
    a.angle = arc.get_workingAngle();
    // The edge points are found once, while reading, so drawing needs nothing from the model.
    const TCutEdgePoints edges = cut_edge_points(arc, a.cut.S, a.C);
    a.q1 = edges.q1;
    a.q2 = edges.q2;
    a.corner = arc.get_workingCorner();
    out.push_back(v);
}

void read_bezier(WorkValues v, IBezierCNC& bezier, std::vector<WorkValues>& out) {
    BezierValues& b = v.shape.emplace<BezierValues>();
    b.cut = cut_values(bezier);
    b.P2 = bezier.get_origin_P2();
    b.P3 = bezier.get_origin_P3();
    b.corner = bezier.get_workingCorner();
    out.push_back(v);
}

// Drawing: the scene objects of one work from its values alone.

void draw(WorkPaint& w, const DrillValues& v) {
    TGLPainter& p = w.p;
    scene::Cylinder& hole = p.works->add<scene::Cylinder>();
    set_tag(hole, w.tag, static_cast<float>(dc_drill));
    // Only exported holes can be picked.
    hole.pickable = w.exported;
    hole.position = to_scene(v.at);
    if (v.side == Side0)
        hole.set_heading(w.kit.down);
    else
        hole.point_along(inward(v.side));
    // Millimetres to metres: the diameter is used across the hole and the depth along it.
    hole.scale = {v.d / 1000, v.d / 1000, v.D / 1000};
    hole.material = w.focused ? w.kit.focused : w.kit.drill_exported;

    if (v.side == Side0)
        add_reference_lines(w, v.corner, xy(v.at));
    else
        side_reference_lines(w, v.side, v.corner, v.side == Side5 ? float3(v.at.x, v.at.y, v.D) : v.at, v.D);
}

void draw(WorkPaint& w, const HelperValues& v) {
    const float3& at = v.at;
    const TSide side = v.side;
    if (w.exported) {
        // A cross along the two axes of the helper's face.
        const bool z_first = side == Side1 || side == Side3;
        const bool z_second = side == Side2 || side == Side4;
        const float3 u = z_first ? float3(0, 0, 5) : float3(5, 0, 0);
        const float3 v2 = z_second ? float3(0, 0, 5) : float3(0, 5, 0);
        scene::Polyline& cross = w.p.works->add<scene::Polyline>();
        set_tag(cross, w.tag, 0);
        cross.hint = "_helper_";
        cross.width = w.focused ? 2 : 1;
        cross.antialiased = true;
        cross.color = view_colours::black;
        cross.nodes.reserve(5);
        for (const float3& node : {at - u, at + u, at, at - v2, at + v2}) cross.nodes.push_back(to_scene(node));
    }
    // The snap sphere and reference lines are added even when the helper is not exported.
    add_snap_sphere(w, xy(at), dc_helper);
    if (side == Side0)
        add_reference_lines(w, v.corner, xy(at));
    else
        side_reference_lines(w, side, v.corner, at, 0);
}

void draw(WorkPaint& w, const LineValues& v) {
    // The bindings follow the field order of `CutValues`: place, start, end, start depth, end
    // depth, width, correction.
    const auto [place, S, E, dS, dE, width, c] = v.cut;
    const auto band = band_corners(S, E, c, width);

    if (place.starts) add_direction_cone(w, make_float3(S, dS), make_float3(E, dE));
    if (c == corrCentral) add_centre_wall(w, S, E, dS, dE);
    // c1–c3 and c2–c4 are the two long sides of the band, each sloping from the start depth to the
    // end depth.
    add_depth_wall(w, std::array{band.c1, band.c3}, dS, dE);
    add_depth_wall(w, std::array{band.c2, band.c4}, dS, dE);
    if (v.saw) {
        // A saw leaves square ends.
        add_depth_wall(w, std::array{band.c2, band.c1}, dS, dS);
        add_depth_wall(w, std::array{band.c4, band.c3}, dE, dE);
    } else {
        // A milling tool leaves a round start and end, drawn only at the first and last segments
        // of the path.
        if (place.starts) add_tool_circle(w, midpoint(band.c1, band.c2), width, dS);
        if (place.ends) add_tool_end_cap(w, band.c3, midpoint(band.c3, band.c4), dE);
    }
    add_reference_lines(w, v.corner, S);
    add_snap_sphere(w, S, dc_start);
    add_snap_sphere(w, E, dc_koniec);
}

void draw(WorkPaint& w, const ArcValues& v) {
    const auto [place, S, E, dS, dE, width, c] = v.cut;
    const float2& C = v.C;
    // The working angle is negated and turned into radians, so 90 gives -π/2.
    const double a = -v.angle * degrees_to_radians;

    // The kit's buffers are reused from work to work.
    std::vector<float2>& centre = w.kit.path;
    std::vector<float2>& edge1 = w.kit.edge1;
    std::vector<float2>& edge2 = w.kit.edge2;
    w.kit.curves.arc(S, C, a, arc_step, centre);
    w.kit.curves.arc(xy(v.q1), C, a, arc_step, edge1);
    w.kit.curves.arc(xy(v.q2), C, a, arc_step, edge2);

    add_depth_wall(w, centre, dS, dE);
    if (place.starts) add_tool_circle(w, midpoint(edge1.front(), edge2.front()), width, dS);
    // A right correction leaves out the edge1 wall and a left one the edge2 wall; a central one
    // draws both.
    if (c != corrRight) add_depth_wall(w, edge1, dS, dE);
    if (c != corrLeft) add_depth_wall(w, edge2, dS, dE);
    if (place.ends) add_tool_end_cap(w, edge1.back(), midpoint(edge1.back(), edge2.back()), dE);
    if (place.starts) add_direction_cone(w, make_float3(centre[0], dS), make_float3(centre[1], dS));
    add_help_line(w, C, centre.front(), 0);
    add_help_line(w, C, centre.back(), 0);
    add_reference_lines(w, v.corner, S);
    add_snap_sphere(w, S, dc_start);
    // The end sphere sits on the last flattened point of the centre line.
    add_snap_sphere(w, centre.back(), dc_koniec);
    add_snap_sphere(w, C, dc_cent);
}

void draw(WorkPaint& w, const BezierValues& v) {
    const auto [place, P1, P4, dS, dE, width, c] = v.cut;
    std::vector<float2>& curve = w.kit.path;
    w.kit.curves.bezier(P1, v.P2, v.P3, P4, 64, curve);
    const std::size_t n = curve.size();
    // The start circle is centred half the width off the curve's first point, to the side given by
    // the correction.
    if (place.starts) add_tool_circle(w, offset_point(curve[0], curve[1], c, width / 2), width, dS);
    if (place.ends) {
        // The end band is built from the last two flattened points.
        const auto band = band_corners(curve[n - 2], curve[n - 1], c, width);
        add_tool_end_cap(w, band.c3, midpoint(band.c3, band.c4), dE);
    }
    add_depth_wall(w, curve, dS, dE);
    if (place.starts) add_direction_cone(w, make_float3(curve[0], dS), make_float3(curve[1], dS));
    add_help_line(w, v.P2, P1, 0);
    add_centre_rod(w, v.P2, dS);
    add_help_line(w, v.P3, P4, 0);
    add_centre_rod(w, v.P3, dE);
    add_reference_lines(w, v.corner, P1);
    add_snap_sphere(w, P1, dc_start);
    add_snap_sphere(w, P4, dc_koniec);
    add_snap_sphere(w, v.P2, dc_P2);
    add_snap_sphere(w, v.P3, dc_P3);
}

// The most objects each kind draws, which its group makes room for at once.
constexpr std::size_t most_objects(const DrillValues&) { return 3; }
constexpr std::size_t most_objects(const HelperValues&) { return 4; }
constexpr std::size_t most_objects(const LineValues&) { return 12; }
constexpr std::size_t most_objects(const ArcValues&) { return 15; }
constexpr std::size_t most_objects(const BezierValues&) { return 16; }

// A work's objects in a group of their own, so that a group of works drawn again keeps the
// objects of those drawn as before.
std::unique_ptr<scene::Group> drawn_work(TGLPainter& p, WorkKit& kit, const WorkValues& values, double cube_size) {
    // Primitives add into `p.works`, so it is pointed at the new group while the work is drawn;
    // callers point it back at the layer afterwards.
    auto work = std::make_unique<scene::Group>();
    work->cube_size = cube_size;
    // Room for the kind's largest object count is made up front.
    work->reserve(std::visit([](const auto& shape) { return most_objects(shape); }, values.shape));
    p.works = work.get();
    WorkPaint w(p, kit, values);
    std::visit([&w](const auto& shape) { draw(w, shape); }, values.shape);
    return work;
}

// The walks: which elements are drawn.

// Nil when the walk does not draw the element, else its look.
std::optional<WorkValues> drawn_by_walk(IEntityCNC& e, IEditorCNC& editor) {
    // An element is skipped when it is inactive, when it has an active series with a quantity
    // below 1, when it is neither exported nor under focus, or when it is flagged in error.
    if (!e.get_total_active()) return std::nullopt;
    const TSerie serie = e.get_serie();
    if (serie.active && serie.quantity < 1) return std::nullopt;
    const bool exported = e.get_total_exportToCnc();
    const bool focused = editor.is_under_focused(&e);
    if (!exported && !focused) return std::nullopt;
    if (e.get_total_has_error()) return std::nullopt;
    return WorkValues{&e, focused, exported, {}};
}

void read_segment(TGLPainter& p, const ComPtr<IEntityCNC>& e, std::vector<WorkValues>& out) {
    // The look is taken without the walk's filters; the contour pass does its own error check.
    const WorkValues look{e.get(), p._editor->is_under_focused(e), e->get_total_exportToCnc(), {}};
    if (const auto line = query<ILineCNC>(e))
        read_line(look, *line, out);
    else if (const auto arc = query<IArcCNC>(e))
        read_arc(look, *arc, out);
    else if (const auto bezier = query<IBezierCNC>(e))
        read_bezier(look, *bezier, out);
}

void read_walked(TGLPainter& p, const ComPtr<IEntityCNC>& e, std::vector<WorkValues>& out);

void works_walk(TGLPainter& p, IEntityCNC& parent, std::vector<WorkValues>& out) {
    for (int i = 0, n = parent.get_count(); i < n; ++i) read_walked(p, parent.get_item(i), out);
}

void read_walked(TGLPainter& p, const ComPtr<IEntityCNC>& e, std::vector<WorkValues>& out) {
    const std::optional<WorkValues> look = drawn_by_walk(*e, *p._editor);
    // An element the walk does not draw hides its whole subtree, because its children are not
    // walked.
    if (!look) return;
    if (const auto drill = query<IDrillCNC>(e)) {
        read_drill(*look, *drill, out);
    } else if (const auto helper = query<IHelperCNC>(e)) {
        read_helper(*look, *helper, out);
    } else if (const auto cut = query<ICutParametersCNC>(e); cut && !cut->get_outline()) {
        if (const auto arc = query<IArcCNC>(e))
            read_arc(*look, *arc, out);
        else if (const auto bezier = query<IBezierCNC>(e))
            read_bezier(*look, *bezier, out);
        else if (const auto line = query<ILineCNC>(e))
            read_line(*look, *line, out);
    }
    works_walk(p, *e, out);
}

// Whether the outermost group above the elements of a list is an outline; the model answers it
// per element by climbing to the top, the walk carries it down instead.
enum class OutlineAbove { no_group, outline, other_group };

// Only the outermost group decides. Once it is set, every descendant inherits it: below an outline
// group, a nested ordinary group still reports `outline`.
OutlineAbove outline_below(const ComPtr<IEntityCNC>& e, bool group, OutlineAbove above) {
    if (above != OutlineAbove::no_group || !group) return above;
    return supports<IOutlineGroupCNC>(e) ? OutlineAbove::outline : OutlineAbove::other_group;
}

// With no group above, an element that is itself an outline group counts as in the outline.
bool in_outline(const ComPtr<IEntityCNC>& e, OutlineAbove above) {
    return above == OutlineAbove::no_group ? supports<IOutlineGroupCNC>(e) : above == OutlineAbove::outline;
}

// One element of a child list in the contour pass; false when it ends the list. The program is
// no group: its own list starts with none above.
bool contour_step(TGLPainter& p, const ComPtr<IEntityCNC>& e, std::vector<WorkValues>& out,
                  OutlineAbove above = OutlineAbove::no_group);

void contour_walk(TGLPainter& p, IEntityCNC& parent, std::vector<WorkValues>& out, OutlineAbove above) {
    for (int i = 0, n = parent.get_count(); i < n; ++i)
        if (!contour_step(p, parent.get_item(i), out, above)) return;
}

bool contour_step(TGLPainter& p, const ComPtr<IEntityCNC>& e, std::vector<WorkValues>& out, OutlineAbove above) {
    // An outline broken at a member ends there. The outline group itself counts its members'
    // errors as its own; it is passed into, or one broken member would hide the whole outline
    // and every outline after it.
    const bool group = supports<IGroupCNC>(e);
    // A member of an outline that is in error stops its list, and so everything after it in that
    // list.
    if (!group && in_outline(e, above)) {
        if (e->get_total_has_error()) return false;
        read_segment(p, e, out);
    }
    // Children are always walked, carrying down what lies above them.
    contour_walk(p, *e, out, outline_below(e, group, above));
    return true;
}

const scene::Material* material_or_nil(const TGLPainter& p, const char* name) {
    // Nil when the painter has no material library.
    return p.materials ? p.materials->find(name).get() : nullptr;
}

WorksLook look_of_works(const TGLPainter& p, const scene::Group& layer) {
    const ComPtr<IConfigCNC> config = GetConfig();
    WorksLook look;
    // The top face in millimetres, from the layer's size in metres.
    look.T = layer.cube_size * 1000;
    look.L = plate_size.x;
    look.W = plate_size.y;
    look.help_lines = config->get_paint_help_lines();
    look.directions = config->get_paint_directions();
    look.axes = config->get_paint_axes();
    look.materials = {material_or_nil(p, mat_focused), material_or_nil(p, mat_drill_exported),
                      material_or_nil(p, mat_direction), material_or_nil(p, mat_not_exported),
                      material_or_nil(p, mat_transparent), scene::default_points_material().get()};
    return look;
}

}  // namespace

void paint_works(TGLPainter& p, bool contour) {
    // The elements of the program draw into a few groups of neighbours. A group whose sources
    // are as after its last reading is kept unread; the others are read again, and a group whose
    // values are as before is kept too, so the view draws it from what it has and only the changed
    // ones are built and sent again. Few enough groups that turning the view stays a handful of
    // draw calls.
    constexpr int most_groups = 64;
    // The layer, its groups, and slot i of the memory pair up by index.
    scene::Group& layer = *p.works;
    const ComPtr<IProgramCNC> program = p._editor->cnc();
    IEditorCNC& editor = *p._editor;
    TCalcul& calc = CalculCNC();
    struct Restore {
        TGLPainter& p;
        scene::Group& layer;
        ~Restore() { p.works = &layer; }
    } restore{p, layer};
    WorksMemory unkept;
    // Without kept memory a local one is used, so every group is built again on each paint.
    WorksMemory& memory = p.works_memory ? *p.works_memory : unkept;
    const WorksLook look = look_of_works(p, layer);
    WorkKit kit(p);
    // Any change in settings, materials or board size drops all kept groups.
    if (!(look == memory.look)) {
        memory.look = look;
        memory.groups.clear();
    }
    std::vector<int32_t> tools;
    if (memory.program)
        for (const auto& tool : memory.program->tools) tools.push_back(tool.first);
    // The sources of the last reading are checked with the tools that reading used.
    const bool program_as_read = memory.program && program_sources(*program, tools) == *memory.program;
    tools.clear();
    bool contour_open = contour;
    const int count = program->get_count();
    // The elements are split into groups by rounding up: 130 elements give 3 per group, so 44
    // groups; 0 elements give no groups.
    const int per_group = std::max(1, (count + most_groups - 1) / most_groups);
    std::size_t groups = 0;
    std::vector<WorkValues> values;
    const FocusPlace focus = focus_place(*program, editor);
    ElementsStamp elements, elements_after;
    std::vector<int32_t> slot_tools;
    for (int first = 0; first < count; first += per_group, ++groups) {
        const int end = std::min(count, first + per_group);
        WorksMemory::Slot* slot = nullptr;
        if (groups < memory.groups.size() && groups < layer.children().size()) {
            WorksMemory::Slot& s = memory.groups[groups];
            const scene::SceneObject* shown = layer.children()[groups].get();
            // A slot is reused only when the layer still shows its own group at the same revision.
            if (shown == s.group && s.group->revision() == s.revision) slot = &s;
        }
        const CalcStamp stamp = calc.Stamp();
        const bool contour_before = contour_open;
        const bool known = elements_stamp(*program, first, end, focus, elements);
        // A group is skipped only when all of these hold; its contour state and tools still carry
        // on to the groups after it.
        if (known && slot && program_as_read && slot->keepable && slot->stamp == stamp &&
            slot->contour_before == contour_before && slot->elements == elements) {
            contour_open = slot->contour_after;
            add_tool_indices(slot->tools, tools);
            continue;
        }
        values.clear();
        for (int i = first; i < end; ++i) {
            const ComPtr<IEntityCNC> e = program->get_item(i);
            read_walked(p, e, values);
            // The contour pass stays open from group to group until one element ends it; after
            // that, no later element in this paint is read for contours.
            if (contour_open) contour_open = contour_step(p, e, values);
        }
        // A reading that raised an error flag or changed the calculator would read otherwise
        // next time (a work found in error is no longer drawn): only one that left its
        // sources as it found them is kept.
        const bool calculator_as_found = calc.Stamp() == stamp;
        slot_tools.clear();
        // The elements are stamped again after reading, to see whether the reading itself changed
        // them.
        bool all_known = known && elements_stamp(*program, first, end, focus, elements_after);
        // The call comes before `&&`, so the tools of every element are gathered even after one is
        // unknown.
        for (int i = first; i < end; ++i) all_known = add_element_tools(*program->get_item(i), slot_tools) && all_known;
        const bool keepable = all_known && calculator_as_found && elements_after == elements;
        // Same count, different values: only the works at changed indices are replaced, because
        // each work is its own child group at the same index.
        if (slot && slot->values.size() == values.size() && slot->values != values) {
            // The same works: only those drawn otherwise are drawn again.
            scene::Group& shown = *layer.children()[groups]->as<scene::Group>();
            for (std::size_t i = 0; i < values.size(); ++i)
                if (!(values[i] == slot->values[i])) shown.set_child(i, drawn_work(p, kit, values[i], layer.cube_size));
            p.works = &layer;
            slot->revision = shown.revision();
            slot->values.swap(values);
        } else if (!slot || slot->values != values) {
            auto fresh = std::make_unique<scene::Group>();
            fresh->batched = true;
            fresh->cube_size = layer.cube_size;
            for (const WorkValues& v : values) fresh->add(drawn_work(p, kit, v, layer.cube_size));
            p.works = &layer;
            if (memory.groups.size() <= groups) memory.groups.resize(groups + 1);
            slot = &memory.groups[groups];
            slot->group = fresh.get();
            slot->revision = fresh->revision();
            slot->values.swap(values);
            layer.set_child(groups, std::move(fresh));
        }
        slot->keepable = keepable;
        slot->stamp = stamp;
        slot->contour_before = contour_before;
        slot->contour_after = contour_open;
        // Swapping hands the slot its new stamp and leaves the old buffer for reuse.
        std::swap(slot->elements, elements_after);
        slot->tools.swap(slot_tools);
        add_tool_indices(slot->tools, tools);
    }
    // Layer children and slots beyond the groups built in this paint are dropped.
    layer.truncate(groups);
    if (memory.groups.size() > groups) memory.groups.resize(groups);
    // The sources are recorded with the tools of all groups, for the next paint to compare
    // against.
    memory.program = program_sources(*program, tools);
}
