// The saw cuts and milling paths of the "hop" writer. A straight cut with a saw is one saw
// record after its tool call; a milled path is a tool call and a start point, one move per
// element (a Bezier curve flattened into straight moves) and an end record.
#include <string>
#include <vector>

#include "cnc/formats/hop_codes.h"
#include "cnc/formats/hop_exporter.h"
#include "cnc/formats/hop_scheme.h"
#include "cnc/formats/hop_work_head.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/enum_texts.h"

namespace {

std::string corner_of(ILeafCNC& work) { return hop_corner_code(work.get_workingCorner()); }

// Saw records of a straight cut, chosen on the points measured from the plate origin: along X
// when both ends have the same Y, else along Y when they have the same X, else at an angle.
std::string saw_cut(ISegmentCNC& line) {
    const TExportHopScheme& scheme = hop_scheme_record;
    const float2 from = line.get_origin_pointStart();
    const float2 to = line.get_origin_pointEnd();
    const float2 s = line.get_total_pointStart();
    const float2 e = line.get_total_pointEnd();
    const TCorner corner = line.get_workingCorner();
    const std::string sx = hop_number(s.x), sy = hop_number(s.y);
    const std::string depth = hop_number(line.get_depth());
    const std::string correction = correction_code(line.get_workingCorrection());
    const std::string insert = insert_mode_code(line.get_insertMode());
    const std::string c = hop_corner_code(corner);
    std::string records = fill_template(scheme.esTOOLS, {line.get_tool().tool_idt});
    if (from.y == to.y)
        records += fill_template(scheme.esSAWING_X, {sx, sy, "0", hop_number(e.x), depth, correction, insert, "0", c,
                                                     hop_x_side_code(corner)});
    else if (from.x == to.x)
        records += fill_template(scheme.esSAWING_Y, {sx, sy, "0", hop_number(e.y), depth, correction, insert, "0", c,
                                                     hop_y_side_code(corner)});
    else
        records += fill_template(scheme.esSAWING_XY, {sx, sy, "0", hop_number(e.x), hop_number(e.y), depth,
                                                      correction, insert, "0", c, c});
    return records;
}

// The tool call and the start point of a milling path.
std::string milling_start(const std::string& tool, const float2& start, const std::string& depth,
                          const std::string& correction, ILeafCNC& element) {
    return fill_template(hop_scheme_record.esTOOLM, {tool}) +
           fill_template(hop_scheme_record.esSP, {hop_number(start.x), hop_number(start.y), depth, correction,
                                                  corner_of(element), bool_code(element.get_glueEndX())});
}

// A path begun by the segment with its own tool, depth and correction.
std::string milling_start(ISegmentCNC& segment) {
    return milling_start(segment.get_tool().tool_idt, segment.get_total_pointStart(),
                         hop_number(segment.get_depth()), correction_code(segment.get_workingCorrection()), segment);
}

std::string line_move(ISegmentCNC& line, const std::string& depth) {
    const float2 e = line.get_total_pointEnd();
    return fill_template(hop_scheme_record.esG01, {hop_number(e.x), hop_number(e.y), depth, corner_of(line)});
}

std::string arc_move(IArcCNC& arc, const std::string& depth) {
    const float2 e = arc.get_total_pointEnd();
    const float2 c = arc.get_total_pointCenter();
    const std::string corner = corner_of(arc);
    const std::string& pattern = arc.get_workingAngle() < 0 ? hop_scheme_record.esG02m : hop_scheme_record.esG03m;
    return fill_template(pattern, {hop_number(e.x), hop_number(e.y), depth, hop_number(c.x), hop_number(c.y),
                                   corner, corner});
}

// One straight move per point of the flattened curve after its start; the depth runs evenly
// from `from` at the start to `to` at the end.
std::string bezier_moves(IBezierCNC& curve, double from, double to) {
    const std::vector<float3> points = bezier_polyline3d(curve.get_total_pointStart(), curve.get_total_P2(),
                                                         curve.get_total_P3(), curve.get_total_pointEnd(), from, to);
    const std::string corner = corner_of(curve);
    std::string records;
    for (std::size_t i = 1; i < points.size(); ++i)
        records += fill_template(hop_scheme_record.esG01, {hop_number(points[i].x), hop_number(points[i].y),
                                                           hop_optional_number(points[i].z), corner});
    return records;
}

std::string bezier_moves(IBezierCNC& curve) { return bezier_moves(curve, curve.get_depth(), curve.get_depthEnd()); }

std::string arc_move(IArcCNC& arc) { return arc_move(arc, hop_optional_number(arc.get_depthEnd())); }

// A straight cut standing on its own: saw records for a saw, a path of one move for a mill.
std::string free_line(ILineCNC& line) {
    switch (line.get_tool().tool_type) {
        case ttCut: return saw_cut(line);
        case ttMilling: return milling_start(line) + line_move(line, hop_number(line.get_depthEnd())) +
                               hop_scheme_record.esEP;
        default: return {};
    }
}

bool writes_something(ILineCNC& line) {
    const TToolType type = line.get_tool().tool_type;
    return type == ttCut || type == ttMilling;
}

// A run of a one-outline group, one path: the milling start at its first element with the
// group's tool and compensation, one move per element, the path end. An element without a depth
// of its own runs at the group's depth.
std::string joined_path(const TPathRun& run, IOutlineGroupCNC& group) {
    std::string records;
    for (const ComPtr<ISegmentCNC>& element : run) {
        const double depth = element->get_depth_expression().empty() ? group.get_depth() : element->get_depthEnd();
        const std::string z = hop_optional_number(depth);
        records += hop_work_head(*element);
        if (element == run.front())
            records += milling_start(group.get_tool().tool_idt, element->get_total_pointStart(), z,
                                     correction_code(group.get_workingCorrection()), *element);
        if (supports<ILineCNC>(element))
            records += line_move(*element, z);
        else if (const auto curve = query<IBezierCNC>(element))
            records += bezier_moves(*curve, depth, depth);
        else if (const auto arc = query<IArcCNC>(element))
            records += arc_move(*arc, z);
    }
    return records + hop_scheme_record.esEP;
}

// An element of an outline group that is not one outline, a work of its own; every path that
// is started is ended, whatever the element's tool.
std::string separate_element(ISegmentCNC& element) {
    if (const auto line = query<ILineCNC>(&element)) return free_line(*line);
    if (const auto curve = query<IBezierCNC>(&element))
        return milling_start(element) + bezier_moves(*curve, curve->get_depth(), curve->get_depth()) +
               hop_scheme_record.esEP;
    if (const auto arc = query<IArcCNC>(&element))
        return milling_start(element) + arc_move(*arc) + hop_scheme_record.esEP;
    return {};
}

}  // namespace

void CHOP::write_lines(IProgramCNC& program) {
    walk_standalone_lines(program, [this](ILineCNC& line) {
        if (writes_something(line) && on_top_face(line, "hop")) paths() += free_line(line);
    });
}

void CHOP::write_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        if (on_top_face(arc, "hop")) paths() += milling_start(arc) + arc_move(arc) + hop_scheme_record.esEP;
    });
}

void CHOP::write_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        if (on_top_face(curve, "hop")) paths() += milling_start(curve) + bezier_moves(curve) + hop_scheme_record.esEP;
    });
}

void CHOP::write_setup_groups(IProgramCNC& program) {
    walk_setup_groups(program, [this](ISetupGroupCNC& group, const std::vector<TPathRun>& runs) {
        if (!on_top_face(group, "hop")) return;
        std::string records = hop_work_head(group);
        // Each run starts where its first element starts, with the group's tool.
        for (const TPathRun& run : runs) {
            records += milling_start(*run.front());
            for (const ComPtr<ISegmentCNC>& member : run) {
                if (supports<ILineCNC>(member))
                    records += line_move(*member, hop_number(member->get_depthEnd()));
                else if (const auto curve = query<IBezierCNC>(member))
                    records += bezier_moves(*curve);
                else if (const auto arc = query<IArcCNC>(member))
                    records += arc_move(*arc);
            }
            records += hop_scheme_record.esEP;
        }
        paths() += records;
    });
}

void CHOP::write_outline_groups(IProgramCNC& program) {
    walk_outline_groups(program, [this](IOutlineGroupCNC& group, const std::vector<TPathRun>& runs) {
        // A one-outline group is one path on the group's face.
        if (group.get_oneOutline() && !on_top_face(group, "hop")) return;
        paths() += hop_work_head(group);
        for (const TPathRun& run : runs) {
            if (group.get_oneOutline()) {
                paths() += joined_path(run, group);
                continue;
            }
            for (const ComPtr<ISegmentCNC>& element : run)
                if (on_top_face(*element, "hop")) paths() += hop_work_head(*element) + separate_element(*element);
        }
    });
}
