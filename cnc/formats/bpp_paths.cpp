// The saw cuts and routing paths of the "bpp" writer. A straight cut with a saw is one saw
// macro; every other segment is a routing path: a head "ROUT", a start point, one macro per
// straight or circular element (a Bezier curve flattened into straight elements) and an end
// macro. Within a path every element after the first gives its depth relative to the end of
// the one before.
#include <string>
#include <vector>

#include "cnc/formats/bpp_codes.h"
#include "cnc/formats/bpp_exporter.h"
#include "cnc/formats/bpp_scheme.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/enum_texts.h"
#include "platform/runtime/float_text.h"

namespace {

std::string path_comment(IEntityCNC& work) { return "\r\nrem " + bpp_text(work.get_name()) + "\r\n"; }

// The end depth of a segment that is a path of its own, as it will be written: its end-depth
// expression, or its depth expression when it has none.
double standalone_end_depth(ISegmentCNC& segment) {
    const std::string end = segment.get_depthEndExp();
    return bpp_rounded_value(end.empty() ? segment.get_depth_expression() : end);
}

// The flattened curve: its start point and one point per straight element after it.
std::vector<float3> flattened(IBezierCNC& curve) {
    return bezier_polyline3d(curve.get_total_pointStart(), curve.get_total_P2(), curve.get_total_P3(),
                             curve.get_total_pointEnd(), 0, 0);
}

}  // namespace

std::string CBPP::path_head(ICutParametersCNC& work) {
    return path_comment(work) +
           fill_template(bpp_scheme_record.esROUT,
                         {f_stamp.next(), bpp_text(work.get_name()), bpp_corner_code(work.get_workingCorner()), "0",
                          bpp_number(work.get_thicknes()), bpp_expression_number(work.get_feedSpeedExp()),
                          bpp_text(work.get_tool().tool_name), bpp_correction_text(work.get_workingCorrection())});
}

std::string CBPP::start_point(ISegmentCNC& segment) {
    const float2 s = segment.get_total_pointStart();
    return fill_template(bpp_scheme_record.esSTART_POINT, {f_stamp.next(), bpp_number(s.x), bpp_number(s.y)});
}

std::string CBPP::straight_element(const float2& end, double zs, double dz, ISegmentCNC& segment) {
    return fill_template(bpp_scheme_record.esLINE_EP,
                         {f_stamp.next(), bpp_number(end.x), bpp_number(end.y), bpp_number(zs), bpp_number(dz),
                          bpp_expression_number(segment.get_feedSpeedExp())});
}

std::string CBPP::arc_element(IArcCNC& arc, double zs, double dz) {
    const float2 e = arc.get_total_pointEnd();
    const float2 c = arc.get_total_pointCenter();
    return fill_template(bpp_scheme_record.esARC_EPCE,
                         {f_stamp.next(), bpp_number(e.x), bpp_number(e.y), bpp_number(c.x), bpp_number(c.y),
                          bpp_arc_direction(arc.get_workingAngle()), bpp_number(zs), bpp_number(dz),
                          bpp_expression_number(arc.get_feedSpeedExp())});
}

// One straight element per flattened point after the start, each lowering by an even share of
// the depth change; the first starts at zs, the later ones go on from where the one before ended.
std::string CBPP::bezier_elements(IBezierCNC& curve, double zs, double depth_change) {
    const std::vector<float3> points = flattened(curve);
    const double step = depth_change / static_cast<double>(points.size() - 1);
    std::string records;
    for (std::size_t i = 1; i < points.size(); ++i)
        records += straight_element({points[i].x, points[i].y}, i == 1 ? zs : 0, step, curve);
    return records;
}

std::string CBPP::path_end() { return fill_template(bpp_scheme_record.esENDPATH, {f_stamp.next()}); }

// Saw macros of a straight cut, chosen on its total points: along X when both ends have the
// same Y, along Y when they have the same X (a cut of no length gives both), else at an angle.
std::string CBPP::saw_cut(ISegmentCNC& line) {
    const TExportBppScheme& scheme = bpp_scheme_record;
    const float2 s = line.get_total_pointStart();
    const float2 e = line.get_total_pointEnd();
    const std::string corner = bpp_corner_code(line.get_workingCorner());
    const std::string sx = bpp_number(s.x), sy = bpp_number(s.y);
    const std::string depth = bpp_expression_number(line.get_depth_expression());
    const std::string through = bool_code(line.get_through());
    const std::string width = bpp_number(line.get_thicknes());
    const std::string tool = bpp_text(line.get_tool().tool_name);
    const std::string feed = bpp_expression_number(line.get_feedSpeedExp());
    const std::string correction = bpp_correction_text(line.get_workingCorrection());
    std::string records;
    if (s.y == e.y)
        records += path_comment(line) + fill_template(scheme.esSawX, {f_stamp.next(), corner, sx, sy, depth,
                                                                      bpp_number(e.x - s.x), through, width, tool,
                                                                      feed, correction});
    if (s.x == e.x)
        records += path_comment(line) + fill_template(scheme.esSawY, {f_stamp.next(), corner, sx, sy, depth,
                                                                      bpp_number(e.y - s.y), through, width, tool,
                                                                      feed, correction});
    if (s.x != e.x && s.y != e.y)
        records += path_comment(line) +
                   fill_template(scheme.esSawG, {f_stamp.next(), corner, sx, sy, depth, through, bpp_number(e.x),
                                                 bpp_number(e.y), width, rt::int_to_str(f_id), tool, feed,
                                                 correction});
    return records;
}

// A segment that is a whole path: it runs from its depth to its end depth as written.
std::string CBPP::standalone_path(ISegmentCNC& segment) {
    const double zs = segment.get_depth();
    const double dz = standalone_end_depth(segment) - zs;
    // Stamps number the macros in the order they are written.
    std::string records = path_head(segment);
    records += start_point(segment);
    if (const auto arc = query<IArcCNC>(&segment))
        records += arc_element(*arc, zs, dz);
    else if (const auto curve = query<IBezierCNC>(&segment))
        records += bezier_elements(*curve, zs, dz);
    else
        records += straight_element(segment.get_total_pointEnd(), zs, dz, segment);
    return records + path_end();
}

// A run of a setup group or a one-outline group: one path under the group's head, its elements
// joined.
std::string CBPP::joined_path(ICutParametersCNC& group, const TPathRun& run) {
    std::string records = path_head(group);
    f_was_start_point = false;
    f_depth_end_predecessor = 0;
    for (const ComPtr<ISegmentCNC>& segment : run) {
        if (!f_was_start_point) records += start_point(*segment);
        const double depth = segment->get_depth();
        const double depth_end = segment->get_depthEnd();
        // After the first element a depth is the step from where the element before ended.
        const double zs = f_was_start_point ? depth - f_depth_end_predecessor : depth;
        if (const auto arc = query<IArcCNC>(segment))
            records += arc_element(*arc, zs, depth_end - depth);
        else if (const auto curve = query<IBezierCNC>(segment))
            records += bezier_elements(*curve, zs, depth_end - depth);
        else
            records += straight_element(segment->get_total_pointEnd(), zs, depth_end - depth, *segment);
        f_depth_end_predecessor = depth_end;
        f_was_start_point = true;
    }
    return records + path_end();
}

void CBPP::write_lines(IProgramCNC& program) {
    walk_standalone_lines(program, [this](ILineCNC& line) {
        const TToolType type = line.get_tool().tool_type;
        if ((type != ttCut && type != ttMilling) || !on_top_face(line, "bpp")) return;
        if (type == ttMilling) {
            paths() += standalone_path(line);
            return;
        }
        ++f_id;
        paths() += saw_cut(line);
    });
}

void CBPP::write_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        if (on_top_face(arc, "bpp")) paths() += standalone_path(arc);
    });
}

void CBPP::write_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        if (on_top_face(curve, "bpp")) paths() += standalone_path(curve);
    });
}

void CBPP::write_setup_groups(IProgramCNC& program) {
    walk_setup_groups(program, [this](ISetupGroupCNC& group, const std::vector<TPathRun>& runs) {
        if (!on_top_face(group, "bpp")) return;
        for (const TPathRun& run : runs) paths() += joined_path(group, run);
    });
}

void CBPP::write_outline_groups(IProgramCNC& program) {
    // Each one-outline group is a path of its own; each element of any other a work of its own.
    walk_top_face_outlines(
        program, "bpp", [this](IOutlineGroupCNC& group, const TPathRun& run) { paths() += joined_path(group, run); },
        [this](ISegmentCNC& element) {
            const bool saw = supports<ILineCNC>(&element) && element.get_tool().tool_type == ttCut;
            paths() += saw ? saw_cut(element) : standalone_path(element);
        });
    paths() += "\r\n";
}
