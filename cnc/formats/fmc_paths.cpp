// The saw cuts and milled paths of the "fmc" writer. A saw cut is one cut record. A milled path
// is a setup head (tool, corner, compensation, start, height, feed), one body per element and a
// setup end; a Bezier curve is flattened into numbered straight elements. Heights are measured
// from the machine table: plate thickness minus depth. Every record follows the top-face
// drillings, whatever face the work is on, so works on other faces are left out.
#include <vector>

#include "cnc/export/line_text.h"
#include "cnc/formats/compensation_code.h"
#include "cnc/formats/fmc_exporter.h"
#include "cnc/formats/fmc_numbers.h"
#include "cnc/formats/fmc_scheme.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr std::string_view crlf = "\r\n";

const TExportFmcScheme& scheme() { return fmc_scheme_record; }

double height(double depth) { return plate_size.z - depth; }

std::string fill(const std::string& pattern, const std::string& value) { return fill_template(pattern, {value}); }

// The head of a path milled with the tool and values of work, from start at the given depth.
std::string setup_head(ICutParametersCNC& work, const float2& start, double depth) {
    const TExportFmcScheme& s = scheme();
    return fmc_comment_line(work) + s.esSetup_section_point + fill(s.esSetup_IDT, work.get_tool().tool_idt) +
           fill(s.esSetup_ref_corner, fmc_corner_code(work.get_workingCorner())) +
           fill(s.essetup_kom, line_text(work.get_comment())) +
           fill(s.essetup_KOR, correction_code(work.get_workingCorrection())) + fill(s.esSetup_X, fmc_number(start.x)) +
           fill(s.esSetup_y, fmc_number(start.y)) + fill(s.esSetup_z, fmc_number(height(depth))) +
           fill(s.esSetup_WKZF, fmc_speed(work.get_feedSpeed())) + s.esSetup_insert_type + s.esSetup_ZTYP +
           std::string(crlf);
}

std::string segment_setup(ISegmentCNC& segment) {
    return setup_head(segment, segment.get_total_pointStart(), segment.get_depth());
}

std::string setup_end() {
    const TExportFmcScheme& s = scheme();
    return s.essetup_end_section + s.essetup_end_TYPAB + s.essetup_end_TYPAN + s.essetup_end_ZTYPAB + s.essetup_end_Z +
           std::string(crlf);
}

// A straight move of the tool's centre to a point at height z.
std::string line_move(ILeafCNC& work, const float2& to, double z) {
    const TExportFmcScheme& s = scheme();
    return s.esLine_section + fill(s.esLine_ref_corner, fmc_corner_code(work.get_workingCorner())) +
           s.esLine_corner_round + fill(s.esLine_epx, fmc_number(to.x)) + fill(s.esLine_epy, fmc_number(to.y)) +
           fill(s.esLine_epz, fmc_number(z));
}

std::string line_body(ISegmentCNC& line, double z) {
    return line_move(line, line.get_total_pointEnd(), z) + std::string(crlf);
}

std::string arc_body(IArcCNC& arc, double z) {
    const TExportFmcScheme& s = scheme();
    const float2 c = arc.get_total_pointCenter();
    const float2 e = arc.get_total_pointEnd();
    return (arc.get_workingAngle() > 0 ? s.esArc_section_anti_clock : s.esArc_section_clock) +
           fill(s.esArc_ref_corner, fmc_corner_code(arc.get_workingCorner())) + s.esArc_corner_round +
           fill(s.esArc_middle_point_x, fmc_number(c.x)) + fill(s.esArc_middle_point_y, fmc_number(c.y)) +
           fill(s.esArc_radian, fmc_number(arc.get_radius())) + fill(s.esArc_end_point_x, fmc_number(e.x)) +
           fill(s.esArc_end_point_y, fmc_number(e.y)) + fill(s.esArc_end_point_z, fmc_number(z)) + std::string(crlf);
}

// Inside a setup group the point records follow each other without an empty line.
enum class TPointEnd { empty_line, none };

// One numbered straight move per point of the flattened curve after its start; the depth runs
// evenly from d0 at the start to d1 at the end.
std::string bezier_points(IBezierCNC& curve, double d0, double d1, TPointEnd end) {
    const std::vector<float3> points = bezier_polyline3d(curve.get_total_pointStart(), curve.get_total_P2(),
                                                         curve.get_total_P3(), curve.get_total_pointEnd(), d0, d1);
    std::string records;
    for (std::size_t i = 1; i < points.size(); ++i) {
        records += ";" + std::to_string(i) + std::string(crlf);
        records += line_move(curve, float2(points[i].x, points[i].y), height(points[i].z));
        if (end == TPointEnd::empty_line) records += crlf;
    }
    return records;
}

std::string cut_record(ISegmentCNC& line) {
    const TExportFmcScheme& s = scheme();
    const float2 a = line.get_origin_pointStart();
    const float2 b = line.get_origin_pointEnd();
    return fmc_comment_line(line) +
           (line.get_insertMode() == imDepth ? s.esCut_section_point : s.esCut_section_calculate_point) +
           fill(s.esCut_SPX, fmc_number(a.x)) + fill(s.esCut_SPY, fmc_number(a.y)) +
           fill(s.esCut_EPX, fmc_number(b.x)) + fill(s.esCut_EPY, fmc_number(b.y)) +
           fill(s.esCut_depth_start, fmc_number(line.get_depth())) +
           fill(s.esCut_depth_end, fmc_number(line.get_depthEnd())) +
           fill(s.esCut_thicknes, fmc_number(line.get_thicknes())) +
           fill(s.esCut_KOR, iso_compensation_code(line.get_workingCorrection())) +
           fill(s.esCut_IDT, line.get_tool().tool_idt) + fill(s.esCut_speed, fmc_speed(line.get_feedSpeed())) +
           fill(s.esCut_insert_speed, fmc_speed(line.get_insertSpeed())) +
           fill(s.esCut_kom, line_text(line.get_comment())) + std::string(crlf);
}

// A saw cut with a saw, a path of one element with a mill; other tools give nothing.
std::string line_record(ISegmentCNC& line) {
    switch (line.get_tool().tool_type) {
        case ttCut: return cut_record(line);
        case ttMilling:
            return segment_setup(line) + fmc_comment_line(line) + line_body(line, height(line.get_depthEnd())) +
                   setup_end();
        default: return {};
    }
}

}  // namespace

void CFMC::write_lines(IProgramCNC& program) {
    walk_standalone_lines(program, [this](ILineCNC& line) {
        if (on_top_face(line, "fmc")) paths() += line_record(line);
    });
}

void CFMC::write_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        if (!on_top_face(arc, "fmc")) return;
        paths() += segment_setup(arc) + fmc_comment_line(arc) + arc_body(arc, height(arc.get_depthEnd())) + setup_end();
    });
}

void CFMC::write_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        if (!on_top_face(curve, "fmc")) return;
        paths() += segment_setup(curve) +
                   bezier_points(curve, curve.get_depth(), curve.get_depthEnd(), TPointEnd::empty_line) + setup_end();
    });
}

void CFMC::write_setup_groups(IProgramCNC& program) {
    walk_setup_groups(program, [this](ISetupGroupCNC& group, const std::vector<TPathRun>& runs) {
        if (!on_top_face(group, "fmc")) return;
        for (const TPathRun& run : runs) {
            ISegmentCNC& first = *run.front();
            std::string records = setup_head(group, first.get_total_pointStart(), first.get_depth());
            for (const ComPtr<ISegmentCNC>& member : run) {
                if (supports<ILineCNC>(member))
                    records += fmc_comment_line(*member) + line_body(*member, height(member->get_depthEnd()));
                else if (const auto curve = query<IBezierCNC>(member))
                    records += bezier_points(*curve, curve->get_depth(), curve->get_depthEnd(), TPointEnd::none);
                else if (const auto arc = query<IArcCNC>(member))
                    records += fmc_comment_line(*arc) + arc_body(*arc, height(arc->get_depthEnd()));
            }
            paths() += records + setup_end();
        }
    });
}

void CFMC::write_outline_groups(IProgramCNC& program) {
    // One path per run, at the group's depth unless an element has a depth of its own.
    walk_top_face_outlines(
        program, "fmc",
        [this](IOutlineGroupCNC& group, const TPathRun& run) {
            std::string records = setup_head(group, run.front()->get_total_pointStart(), group.get_depth());
            for (const ComPtr<ISegmentCNC>& member : run) {
                const double depth = member->get_depth();
                const double z = height(depth);
                if (const auto arc = query<IArcCNC>(member))
                    records += fmc_comment_line(*member) + arc_body(*arc, z);
                else if (const auto curve = query<IBezierCNC>(member))
                    records += bezier_points(*curve, depth, depth, TPointEnd::empty_line);
                else
                    records += fmc_comment_line(*member) + line_body(*member, z);
            }
            paths() += records + setup_end();
        },
        [this](ISegmentCNC& member) { write_outline_member(member); });
}

void CFMC::write_outline_member(ISegmentCNC& member) {
    if (supports<ILineCNC>(&member)) {
        paths() += line_record(member);
    } else if (const auto curve = query<IBezierCNC>(&member)) {
        const double depth = curve->get_depthEnd();
        paths() += segment_setup(*curve) + bezier_points(*curve, depth, depth, TPointEnd::empty_line) + setup_end();
    } else if (const auto arc = query<IArcCNC>(&member)) {
        paths() += segment_setup(*arc) + arc_body(*arc, height(arc->get_depthEnd())) + setup_end();
    }
}
