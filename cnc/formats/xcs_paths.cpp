// Lines, arcs, Bezier curves, outline groups and setup groups of the XCS script. A free line is
// a slot; every other path a polyline: an opening statement at its start, one statement per
// element, depth statements where the depth changes, and a roughing statement carrying the
// tool and the cutting values. Every path goes to the main script, whatever its face.
#include "cnc/formats/script_text.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/formats/xcs_exporter.h"
#include "cnc/formats/xcs_scheme.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/enum_texts.h"

namespace {

// Every template and the corner flag come from this one shared record, which LoadXcsScheme fills.
const TExportXcsScheme& scheme() { return xcs_scheme_record; }
// This one flag picks corner-based or origin-based values for every start, end, centre, angle and
// Bezier control point written below.
bool from_corner() { return scheme().esUsePositionFromCorner; }

// Points measured from the work's own reference corner, or from the panel's origin.
float2 start_of(ISegmentCNC& s) { return from_corner() ? s.get_total_pointStart() : s.get_origin_pointStart(); }
float2 end_of(ISegmentCNC& s) { return from_corner() ? s.get_total_pointEnd() : s.get_origin_pointEnd(); }
float2 centre_of(IArcCNC& a) { return from_corner() ? a.get_total_pointCenter() : a.get_origin_pointCenter(); }
// From the corner the raw angle is written; otherwise the working angle is used, which flips sign
// on right-bottom and left-top corners.
double angle_of(IArcCNC& a) { return from_corner() ? a.get_total_angle() : a.get_workingAngle(); }

bool ends_elsewhere(double depth, double end_depth) { return end_depth != depth; }  // NaN is never equal

}  // namespace

// Fills the 5 values: work label, start x and y, then end x and y.
std::string CXCS::segment_statement(ISegmentCNC& line) {
    const float2 s = start_of(line), e = end_of(line);
    return fill_template(scheme().esCreateSegment, {work_label(line.get_name()), xcs_number(s.x), xcs_number(s.y),
                                                    xcs_number(e.x), xcs_number(e.y)});
}

// Fills 9 values. Missing insert and feed speeds fall back to the text "-1", overmaterial goes in
// as read, and a missing end depth falls back to the start depth.
std::string CXCS::slot_statement(ISegmentCNC& line) {
    const double depth = line.get_depth();
    return fill_template(
        scheme().esCreateSlot,
        {work_label(line.get_name()), xcs_number(depth), script_text(line.get_comment()), tool_name_or_minus_one(line),
         correction_insert_code(line.get_workingCorrection(), line.get_insertMode()),
         xcs_number_or(line.get_insertSpeed(), "-1"), xcs_number_or(line.get_feedSpeed(), "-1"),
         scheme().esOverMaterial, xcs_number_or(line.get_depthEnd(), xcs_number(depth))});
}

// A reference position statement always comes before the opening statement, which takes the label
// and the start point.
std::string CXCS::open_polyline(ISegmentCNC& first) {
    const float2 s = start_of(first);
    return reference_position(first) +
           fill_template(scheme().esCreatePolyline, {work_label(first.get_name()), xcs_number(s.x), xcs_number(s.y)});
}

// Only the end point is written; each piece starts where the previous piece, or the opening, left
// off.
std::string CXCS::straight_piece(const float2& to, const std::string& name) {
    return fill_template(scheme().esAddSegmentToPolyline, {xcs_number(to.x), xcs_number(to.y), work_label(name)});
}

// The sixth value is "true" for a negative angle, the clockwise turn; for example, a working angle
// of -90 gives "true".
std::string CXCS::arc_piece(IArcCNC& arc) {
    const float2 e = end_of(arc), c = centre_of(arc);
    return fill_template(scheme().esAddArc2PointCenterToPolyline,
                         {xcs_number(e.x), xcs_number(e.y), xcs_number(c.x), xcs_number(c.y),
                          angle_of(arc) < 0 ? "true" : "false", work_label(arc.get_name())});
}

// The straight pieces of the flattened curve after its start; with_depths: each followed by
// the depth there when the depth changes along the curve.
std::string CXCS::bezier_pieces(IBezierCNC& curve, bool with_depths) {
    // Both depths go into the flattening, so each point carries the z that depth_attribute writes.
    const double a = curve.get_depth(), b = curve.get_depthEnd();
    const std::vector<float3> points =
        from_corner() ? bezier_polyline3d(curve.get_total_pointStart(), curve.get_total_P2(), curve.get_total_P3(),
                                          curve.get_total_pointEnd(), a, b)
                      : bezier_polyline3d(curve.get_origin_pointStart(), curve.get_origin_P2(), curve.get_origin_P3(),
                                          curve.get_origin_pointEnd(), a, b);
    // This is decided once per curve: equal start and end depths mean no depth statements, even
    // with with_depths set.
    const bool depth_changes = with_depths && ends_elsewhere(a, b);
    const std::string name = curve.get_name();
    std::string text;
    // The loop starts at 1 because points[0] is the curve's start, which is already reached.
    for (std::size_t i = 1; i < points.size(); ++i) {
        text += straight_piece({points[i].x, points[i].y}, name);
        if (depth_changes) text += depth_attribute(points[i].z);
    }
    return text;
}

// Fills 7 values. The caller picks the depth: a work's own depth, the first member's depth for
// setup groups, or the group's depth for outline groups.
std::string CXCS::roughing(ICutParametersCNC& work, double depth) {
    return fill_template(
        scheme().esCreateRoughFinish,
        {work_label(work.get_name()), xcs_number(depth), script_text(work.get_comment()), tool_name_or_minus_one(work),
         correction_insert_code(work.get_workingCorrection(), work.get_insertMode()),
         xcs_number_or(work.get_feedSpeed(), "-1"), scheme().esOverMaterial});
}

// A free line becomes a segment statement followed by a slot statement, both under the same label,
// after the prologue and reference position.
std::string CXCS::line_statements(ISegmentCNC& line) {
    std::string text = work_prologue(line);
    text += reference_position(line);
    text += segment_statement(line);
    text += slot_statement(line);
    return text;
}

void CXCS::write_lines(IProgramCNC& program) {
    // Each line is appended to the main script, fWorks, whatever its face.
    walk_standalone_lines(program, [this](ILineCNC& line) { fWorks += line_statements(line); });
}

void CXCS::write_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        std::string text = work_prologue(arc);
        text += open_polyline(arc);
        text += arc_piece(arc);
        // A standalone arc always gets a depth statement when its end depth differs, since no
        // with_depths flag applies here.
        if (ends_elsewhere(arc.get_depth(), arc.get_depthEnd())) text += depth_attribute(arc.get_depthEnd());
        text += roughing(arc, arc.get_depth());
        fWorks += text;
    });
}

void CXCS::write_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        std::string text = work_prologue(curve);
        text += open_polyline(curve);
        // Standalone curves always write depth statements along the way when their depth changes.
        text += bezier_pieces(curve, true);
        text += roughing(curve, curve.get_depth());
        fWorks += text;
    });
}

// run.front() requires a non-empty run. The polyline opens at the first member's start, and
// members that are none of line, Bezier or arc add nothing.
void CXCS::write_path(ICutParametersCNC& group, const TPathRun& run, double depth, bool with_depths) {
    std::string text = work_prologue(group);
    text += open_polyline(*run.front());
    for (const ComPtr<ISegmentCNC>& member : run) {
        // Lines are tested first, and a line contributes only its end point.
        if (supports<ILineCNC>(member)) {
            text += straight_piece(end_of(*member), member->get_name());
            if (with_depths && ends_elsewhere(member->get_depth(), member->get_depthEnd()))
                text += depth_attribute(member->get_depthEnd());
        } else if (const auto curve = query<IBezierCNC>(member)) {
            text += bezier_pieces(*curve, with_depths);
        } else if (const auto arc = query<IArcCNC>(member)) {
            text += arc_piece(*arc);
            if (with_depths && ends_elsewhere(arc->get_depth(), arc->get_depthEnd()))
                text += depth_attribute(arc->get_depthEnd());
        }
    }
    text += roughing(group, depth);
    fWorks += text;
}

void CXCS::write_setup_groups(IProgramCNC& program) {
    walk_setup_groups(program, [this](ISetupGroupCNC& group, const std::vector<TPathRun>& runs) {
        // Each run in a setup group is its own polyline, cut at its first member's depth, with
        // depth statements on.
        for (const TPathRun& run : runs) write_path(group, run, run.front()->get_depth(), true);
    });
}

void CXCS::write_outline_groups(IProgramCNC& program) {
    walk_outline_groups(program, [this](IOutlineGroupCNC& group, const std::vector<TPathRun>& runs) {
        for (const TPathRun& run : runs) {
            // A one-outline group is one polyline; the elements of any other are works of their own.
            if (group.get_oneOutline())
                write_path(group, run, group.get_depth(), false);
            else
                for (const ComPtr<ISegmentCNC>& element : run) write_outline_work(*element);
        }
    });
}

// An element of an outline group that is not one outline is a work of its own.
void CXCS::write_outline_work(ISegmentCNC& element) {
    // This mirrors the standalone writers, except that curves and arcs get no depth statements; a
    // line still becomes a segment plus a slot.
    if (const auto line = query<ILineCNC>(&element)) {
        fWorks += line_statements(*line);
    } else if (const auto curve = query<IBezierCNC>(&element)) {
        std::string text = work_prologue(*curve);
        text += open_polyline(*curve);
        text += bezier_pieces(*curve, false);
        text += roughing(*curve, curve->get_depth());
        fWorks += text;
    } else if (const auto arc = query<IArcCNC>(&element)) {
        std::string text = work_prologue(*arc);
        text += open_polyline(*arc);
        text += arc_piece(*arc);
        text += roughing(*arc, arc->get_depth());
        fWorks += text;
    }
}
