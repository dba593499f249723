/*
 * Builds a program's plate outline group from the host's contour list, turning each vertex and the
 * one after it into a line, arc or Bezier segment of the group. Points are flipped to y = width -
 * y, where width is plate_size.y, then shifted so the lowest corner of the flattened contours
 * lands at the origin. They are turned as well when the plate is rotated in the machine. The group
 * is attached to the program before its segments are made, and it is detached again if it ends up
 * empty.
 */
#include "cnc/storage/plate_outline.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/curve_flattening.h"
#include "cnc/config/config.h"
#include "cnc/config/tools.h"
#include "cnc/model/element_load.h"
#include "cnc/model/entity.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/float_text.h"

namespace {

// Degrees in one radian: contour arc angles are compared and converted as radians, while the
// segments take degrees.
constexpr double degrees_per_radian = 57.29577951308232;

using Contour = std::vector<TContourVertex>;

// Copies every contour's vertices out of the list. A null list gives none, a null contour is
// skipped, and a negative vertex count gives an empty contour.
std::vector<Contour> read_contours(const ComPtr<INContourList>& list) {
    std::vector<Contour> contours;
    if (!list) return contours;
    const auto it = list->GetContours();
    while (it && it->moveNext()) {
        const ComPtr<INContour> contour = it->current();
        if (!contour) continue;
        Contour vertices(static_cast<std::size_t>(std::max(0, contour->GetVertexCount())));
        for (std::size_t i = 0; i < vertices.size(); ++i) contour->GetVertex(static_cast<int32_t>(i), vertices[i]);
        contours.push_back(std::move(vertices));
    }
    return contours;
}

// False when the plate's part has no INEntity interface.
bool part_is_mirrored(const ComPtr<IProgramCNC>& program) {
    const auto native = query<INEntity>(program->get_plate()->get_trvkPart());
    return native && native->GetMirrored();
}

// One edge in the plate's frame: from vertex i to the next one.
struct Edge {
    // Refers to vertices of a contour that read_contours returned, so an Edge must not outlive
    // that vector.
    const TContourVertex& from;
    const TContourVertex& to;
    double width;

    // y is flipped against width: with width 1000, a vertex at y 200 lies at 800.
    float2 start() const { return {from.x, width - from.y}; }
    float2 end() const { return {to.x, width - to.y}; }
    float2 control1() const { return {from.c1x, width - from.c1y}; }
    float2 control2() const { return {from.c2x, width - from.c2y}; }
    bool reversed() const { return from.direction != 0; }
    // The centre of an arc between the points a (start) and b (end).
    float2 arc_centre(const float2& a, const float2& b) const {
        // Whether the arc spans less than 180 degrees. arc_center is given the opposite flag, and
        // a reversed arc has its end points swapped.
        const bool small = from.angle * degrees_per_radian < 180;
        return reversed() ? arc_center(b, a, from.angle, !small) : arc_center(a, b, from.angle, !small);
    }
};

// Pairs each vertex with the one after it, and the last closes back to the first. An empty contour
// gives no edge, so the modulo never divides by zero.
template <class Visit>
void for_each_edge(const std::vector<Contour>& contours, double width, Visit visit) {
    for (const Contour& contour : contours)
        for (std::size_t i = 0; i < contour.size(); ++i) visit(Edge{contour[i], contour[(i + 1) % contour.size()], width});
}

// The lowest x and y reached by the flattened edges.
float2 lowest_corner(const std::vector<Contour>& contours, double width) {
    // With no edge at all, both coordinates stay at the largest double.
    float2 low(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    auto take = [&](const float2& p) {
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
    };
    for_each_edge(contours, width, [&](const Edge& e) {
        switch (e.from.kind) {
            case TContourVertex::bezier:
                // Curves count by their flattened points rather than their end points, since a
                // bulge may reach below both ends.
                for (const float2& p : flatten_bezier(e.start(), e.control1(), e.control2(), e.end(), 64)) take(p);
                break;
            case TContourVertex::arc: {
                // A reversed arc is flattened with the negated angle.
                const double angle = e.reversed() ? -e.from.angle : e.from.angle;
                for (const float2& p : flatten_arc(e.start(), e.arc_centre(e.start(), e.end()), angle, 0.09)) take(p);
                break;
            }
            default:
                take(e.start());
                take(e.end());
        }
    });
    return low;
}

// (x, y) of a plate rotated in the machine: (y, W - x).
float2 turned(const float2& p, double width) { return {p.y, width - p.x}; }

// Moves the segment's points through turned, reading the points it needs before the setters that
// rely on them run.
void turn_segment(const ComPtr<ISegmentCNC>& segment, double width) {
    if (const auto arc = query<IArcCNC>(segment)) {
        const float2 centre = arc->get_pointCenter();
        arc->set_pointStartExp(float2_to_exp(turned(arc->get_pointStart(), width)));
        // An arc's end follows from its start, centre and angle: read it after the new start.
        arc->set_pointEndExp(float2_to_exp(turned(arc->get_pointEnd(), width)));
        arc->set_pointCenterExp(float2_to_exp(turned(centre, width)));
        return;
    }
    // Both ends are read before either is set, so each turned value comes from the old points.
    const float2 start = segment->get_pointStart();
    const float2 end = segment->get_pointEnd();
    if (const auto bezier = query<IBezierCNC>(segment)) {
        const float2 p2 = bezier->get_P2();
        const float2 p3 = bezier->get_P3();
        bezier->set_pointStartExp(float2_to_exp(turned(start, width)));
        bezier->set_pointEndExp(float2_to_exp(turned(end, width)));
        bezier->set_P2Exp(float2_to_exp(turned(p2, width)));
        bezier->set_P3Exp(float2_to_exp(turned(p3, width)));
        return;
    }
    segment->set_pointStartExp(float2_to_exp(turned(start, width)));
    segment->set_pointEndExp(float2_to_exp(turned(end, width)));
}

}  // namespace

ComPtr<IOutlineGroupCNC> make_plate_outline(const ComPtr<INContourList>& list, const ComPtr<IProgramCNC>& program) {
    const bool mirrored = part_is_mirrored(program);
    const double width = plate_size.y;
    const std::vector<Contour> contours = read_contours(list);
    const float2 low = lowest_corner(contours, width);
    // Shifts a point so the lowest corner lands at (0, 0): with low (5, -3), the point (5, 10)
    // becomes (0, 13).
    auto placed = [&](const float2& p) { return float2_to_exp(p - low); };

    const ComPtr<IOutlineGroupCNC> group = program->new_outline_group();
    // The group joins the program before its values are set, and it is detached again at the end
    // if no segment is in it.
    group->move_to(program);
    // A copy, because its tool type is changed below for the segments.
    TTool tool = tools().GetToolFromIndex(GetConfig()->get_outline_Tool_Indx());
    {
        // New elements have no listeners of their own: each tells the program once that it
        // is set up, not once per value.
        ElementLoad load(*entity_object_of(group));
        group->set_name(plate_outline_name);
        group->set_comment(plate_outline_comment);
        group->set_exportToCnc(false);
        group->set_index(0);
        group->set_depth_expression("LPZ");
        group->set_tool(tool);
        group->set_correction(corrRight);
    }

    const bool rotated = program->get_plate()->get_rotateInCnc();
    for_each_edge(contours, width, [&](const Edge& e) {
        ComPtr<ISegmentCNC> segment;
        switch (e.from.kind) {
            case TContourVertex::bezier: segment = program->new_bezier(); break;
            case TContourVertex::arc: segment = program->new_arc(); break;
            default: segment = program->new_line();
        }
        // From the first curved edge on, every segment carries a milling tool.
        if (e.from.kind == TContourVertex::bezier || e.from.kind == TContourVertex::arc) tool.tool_type = ttMilling;
        segment->move_to(group);
        ElementLoad load(*entity_object_of(segment));
        segment->set_exportToCnc(false);
        segment->set_outline(true);
        segment->set_depth_expression("LPZ");
        segment->set_tool(tool);
        // Mirrored parts get left correction, while the group itself always gets right.
        segment->set_correction(mirrored ? corrLeft : corrRight);
        if (const auto arc = query<IArcCNC>(segment)) {
            // The centre is worked out from the shifted ends, so it lies in the same frame as
            // them.
            const float2 s = e.start() - low;
            const float2 end = e.end() - low;
            const double degrees = e.from.angle * degrees_per_radian;
            // A reversed edge keeps its degrees and any other is negated: 1.5708 radians,
            // unreversed, gives about -90.
            arc->set_angleExp(rt::float_to_str(e.reversed() ? degrees : -degrees));
            arc->set_pointStartExp(float2_to_exp(s));
            arc->set_pointCenterExp(float2_to_exp(e.arc_centre(s, end)));
            arc->set_pointEndExp(float2_to_exp(end));
        } else {
            segment->set_pointStartExp(placed(e.start()));
            segment->set_pointEndExp(placed(e.end()));
            if (const auto bezier = query<IBezierCNC>(segment)) {
                bezier->set_P2Exp(placed(e.control1()));
                bezier->set_P3Exp(placed(e.control2()));
            }
        }
        // Turning comes after shifting, so it acts on the placed points.
        if (rotated) turn_segment(segment, width);
    });

    // A group with no segment, as from an empty or null list, is taken out of the program and null
    // is returned.
    if (group->get_count() == 0) {
        group->move_to(nullptr);
        return {};
    }
    return group;
}
