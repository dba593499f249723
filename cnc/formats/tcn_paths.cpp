// The saw cuts and milled paths of the "tcn" writer. A straight cut with a saw is one saw record;
// a milled path is a setup record (tool, start point, compensation) followed by one end record
// per element; a Bezier curve is flattened into short straight elements.
#include <string>
#include <vector>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/export/line_text.h"
#include "cnc/formats/tcn_exporter.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/tcn_numbers.h"
#include "cnc/formats/tcn_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/letter_folding.h"
#include "platform/runtime/text_case.h"

namespace {

std::string name_of(IEntityCNC& e) { return plain_letters(e.get_name()); }
std::string comment_of(IEntityCNC& e) { return line_text(rt::lower_case(e.get_comment())); }
std::string glue_of(ILeafCNC& e) { return bool_code(e.get_glueEndX()); }
std::string tool_of(ILeafCNC& e) { return e.get_tool().tool_idt; }
std::string correction_of(ICutParametersCNC& e) { return correction_code(e.get_workingCorrection()); }

// Saw records of a straight cut: along X when both ends have the same Y, along Y when they have
// the same X (a cut of no length gives both), oblique otherwise.
std::string saw_records(ISegmentCNC& line) {
    const TExportTcnScheme& scheme = tcn_scheme_record;
    const float2 s = line.get_origin_pointStart();
    const float2 e = line.get_origin_pointEnd();
    const std::string name = name_of(line), comment = comment_of(line), glue = glue_of(line);
    const std::string depth = tcn_optional_number(line.get_depth());
    const std::string width = tcn_optional_number(line.get_thicknes());
    const std::string tool = tool_of(line), correction = correction_of(line);
    const std::string mode = insert_mode_code(line.get_insertMode());
    const std::string feed = tcn_optional_number(line.get_feedSpeed());
    const std::string insert = tcn_optional_number(line.get_insertSpeed());
    std::string records;
    if (s.y == e.y)
        records += fill_template(scheme.esSawX, {name, comment, glue, tcn_number(s.x), tcn_number(e.x), tcn_number(s.y),
                                                 depth, width, tool, correction, mode, feed, insert});
    if (s.x == e.x)
        records += fill_template(scheme.esSawY, {name, comment, glue, tcn_number(s.x), tcn_number(s.y), tcn_number(e.y),
                                                 depth, width, tool, correction, mode, feed, insert});
    if (s.x != e.x && s.y != e.y)
        records += fill_template(scheme.esSawXY, {name, comment, glue, tcn_number(s.x), tcn_number(e.x), tcn_number(s.y),
                                                  tcn_number(e.y), depth, width, tool, correction, mode, feed, insert});
    return records;
}

// The setup record of a segment that is a path of its own.
std::string segment_setup(ISegmentCNC& segment) {
    const float2 s = segment.get_origin_pointStart();
    return fill_template(tcn_scheme_record.esMillUniSetup,
                         {name_of(segment), comment_of(segment), glue_of(segment), tcn_number(s.x), tcn_number(s.y),
                          tcn_optional_number(segment.get_depth()), tool_of(segment), correction_of(segment),
                          tcn_optional_number(segment.get_insertSpeed()), bool_code(segment.get_treat_as_outline())});
}

std::string line_end(ISegmentCNC& line) {
    const float2 e = line.get_origin_pointEnd();
    return fill_template(tcn_scheme_record.esMillLinePointEnd,
                         {name_of(line), comment_of(line), tcn_number(e.x), tcn_number(e.y),
                          tcn_optional_number(line.get_depthEnd()), tcn_optional_number(line.get_feedSpeed())});
}

// The end of an arc, its centre given from its start. The depth and feed texts depend on where
// the arc stands.
std::string arc_end(IArcCNC& arc, const std::string& depth, const std::string& feed) {
    const float2 s = arc.get_origin_pointStart();
    const float2 e = arc.get_origin_pointEnd();
    const float2 c = arc.get_origin_pointCenter();
    return fill_template(tcn_scheme_record.esMillArcPointEnd,
                         {line_text(arc.get_name()), line_text(arc.get_comment()), tcn_number(e.x), tcn_number(e.y),
                          depth, arc.get_workingAngle() > 0 ? "1" : "0", tcn_number(c.x - s.x), tcn_number(c.y - s.y),
                          feed});
}

std::string free_arc_end(IArcCNC& arc) {
    return arc_end(arc, tcn_optional_number(arc.get_depthEnd()), tcn_optional_number(arc.get_feedSpeed()));
}

// The short form gives each point its depth; the long form also the depth of the point before,
// where the element begins.
enum class TPointForm { short_form, long_form };

// One line-end record per point of the flattened curve after its start; the depth runs
// evenly from a at the start to b at the end.
std::string bezier_points(IBezierCNC& curve, double a, double b, const std::string& feed, TPointForm form) {
    const std::vector<float3> points = bezier_polyline3d(curve.get_origin_pointStart(), curve.get_origin_P2(),
                                                         curve.get_origin_P3(), curve.get_origin_pointEnd(), a, b);
    const std::string name = line_text(curve.get_name());
    const std::string comment = line_text(curve.get_comment());
    std::string records;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const std::string numbered = comment + "_nr" + std::to_string(i);
        const std::string x = tcn_number(points[i].x), y = tcn_number(points[i].y);
        const std::string depth = tcn_optional_number(points[i].z);
        records += form == TPointForm::short_form
                       ? fill_template(tcn_scheme_record.esMillLinePointEnd, {name, numbered, x, y, depth, feed})
                       : fill_template(tcn_scheme_record.esMillLinePointEnd,
                                       {name, numbered, x, y, depth, feed, tcn_optional_number(points[i - 1].z)});
    }
    return records;
}

std::string bezier_points(IBezierCNC& curve, TPointForm form) {
    return bezier_points(curve, curve.get_depth(), curve.get_depthEnd(), tcn_optional_number(curve.get_feedSpeed()),
                         form);
}

// A straight cut standing on its own: saw records for a saw, a path of one element for a mill,
// nothing for other tools.
std::string free_line(ILineCNC& line) {
    switch (line.get_tool().tool_type) {
        case ttCut: return saw_records(line);
        case ttMilling: return segment_setup(line) + line_end(line);
        default: return {};
    }
}

// The texts of an element of a one-outline group: where the element leaves a value empty, the
// group's depth or feed stands in.
struct TOutlineTexts {
    std::string depth, depth_end, feed;
};

TOutlineTexts outline_texts(ISegmentCNC& element, IOutlineGroupCNC& group) {
    const std::string group_depth = tcn_optional_number(group.get_depth());
    return {element.get_depth_expression().empty() ? group_depth : tcn_optional_number(element.get_depth()),
            element.get_depthEndExp().empty() ? group_depth : tcn_optional_number(element.get_depthEnd()),
            element.get_feedSpeedExp().empty() ? tcn_optional_number(group.get_feedSpeed())
                                               : tcn_optional_number(element.get_feedSpeed())};
}

// An element of an outline group that is not one outline, as a work of its own.
std::string outline_work(ISegmentCNC& element) {
    if (const auto line = query<ILineCNC>(&element)) return free_line(*line);
    if (const auto curve = query<IBezierCNC>(&element))
        return segment_setup(*curve) + bezier_points(*curve, TPointForm::long_form);
    if (const auto arc = query<IArcCNC>(&element))
        return segment_setup(*arc) +
               arc_end(*arc, tcn_optional_number(arc->get_depth()), tcn_optional_number(arc->get_feedSpeed()));
    return {};
}

// A run of a one-outline group: one setup record made from its first element, with the
// group's tool and compensation, then the end records of every element.
std::string one_outline_path(const TPathRun& run, IOutlineGroupCNC& group) {
    ISegmentCNC& first = *run.front();
    const float2 s = first.get_origin_pointStart();
    std::string records = fill_template(
        tcn_scheme_record.esMillUniSetup,
        {name_of(first), comment_of(first), glue_of(first), tcn_number(s.x), tcn_number(s.y),
         outline_texts(first, group).depth, tool_of(group), correction_of(group),
         tcn_optional_number(first.get_insertSpeed()), "1"});
    for (const ComPtr<ISegmentCNC>& element : run) {
        const TOutlineTexts texts = outline_texts(*element, group);
        if (supports<ILineCNC>(element)) {
            const float2 e = element->get_origin_pointEnd();
            records += fill_template(tcn_scheme_record.esMillLinePointEnd,
                                     {name_of(*element), comment_of(*element), tcn_number(e.x), tcn_number(e.y),
                                      texts.depth_end, texts.feed, texts.depth});
        } else if (const auto curve = query<IBezierCNC>(element)) {
            // The depths as written, read back: the points carry the rounding of the pattern.
            TCalcul& calc = CalculCNC();
            records += bezier_points(*curve, calc.CalcToFloat(texts.depth), calc.CalcToFloat(texts.depth_end),
                                     texts.feed, TPointForm::long_form);
        } else if (const auto arc = query<IArcCNC>(element)) {
            records += arc_end(*arc, texts.depth, texts.feed);
        }
    }
    return records;
}

}  // namespace

void CTCN::write_lines(IProgramCNC& program) {
    walk_standalone_lines(program, [this](ILineCNC& line) {
        if (on_top_face(line, "tcn")) paths() += free_line(line);
    });
}

void CTCN::write_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        if (on_top_face(arc, "tcn")) paths() += segment_setup(arc) + free_arc_end(arc);
    });
}

void CTCN::write_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        if (on_top_face(curve, "tcn")) paths() += segment_setup(curve) + bezier_points(curve, TPointForm::short_form);
    });
}

void CTCN::write_setup_groups(IProgramCNC& program) {
    walk_setup_groups(program, [this](ISetupGroupCNC& group, const std::vector<TPathRun>& runs) {
        if (!on_top_face(group, "tcn")) return;
        for (const TPathRun& run : runs) {
            // The path starts where its first element starts.
            ISegmentCNC& first = *run.front();
            const float2 s = first.get_origin_pointStart();
            std::string records = fill_template(
                tcn_scheme_record.esMillUniSetup,
                {name_of(group), comment_of(group), glue_of(group), tcn_number(s.x), tcn_number(s.y),
                 tcn_number(first.get_depth()), tool_of(group), correction_of(group),
                 tcn_optional_number(group.get_insertSpeed()), bool_code(group.get_treat_as_outline())});
            for (const ComPtr<ISegmentCNC>& member : run) {
                if (const auto line = query<ILineCNC>(member))
                    records += line_end(*line);
                else if (const auto curve = query<IBezierCNC>(member))
                    records += bezier_points(*curve, TPointForm::long_form);
                else if (const auto arc = query<IArcCNC>(member))
                    records += free_arc_end(*arc);
            }
            paths() += records;
        }
    });
}

void CTCN::write_outline_groups(IProgramCNC& program) {
    walk_top_face_outlines(
        program, "tcn", [this](IOutlineGroupCNC& group, const TPathRun& run) { paths() += one_outline_path(run, group); },
        [this](ISegmentCNC& element) { paths() += outline_work(element); });
}
