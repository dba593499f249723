// The passes of the "mpr" writer over lines, arcs and Bezier curves: single segments, setup
// groups and outline groups, all into the top face's buffer. A line with a saw becomes a groove
// macro, every other segment contour elements; each pass also leaves comment lines naming the
// works it meets. The outline pass ends with the contour milling macros of the whole build.
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_exporter.h"
#include "cnc/formats/mpr_groove.h"
#include "cnc/formats/mpr_milling_macros.h"
#include "cnc/formats/work_walks.h"

namespace {

constexpr std::string_view crlf = "\r\n";

// The end depth of a one-outline group, which its members take.
double group_depth_end(IOutlineGroupCNC& group) {
    const auto segment = query<ISegmentCNC>(&group);
    return segment ? segment->get_depthEnd() : group.get_depth();
}

}  // namespace

void CMPR::write_work_name(const std::string& prefix, IEntityCNC& work) {
    paths() += crlf;
    paths() += prefix + mpr_text(work.get_name()) + "\\";
}

void CMPR::write_single_lines(IProgramCNC& program) {
    walk_standalone_lines(program, [this](ILineCNC& line) {
        write_work_name("\\work name ", line);
        paths() += free_line(line);
    });
}

void CMPR::write_single_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        write_work_name("\\work name ", arc);
        if (!on_top_face(arc, "mpr")) return;
        paths() += start_contour(arc);
        paths() += arc_piece(arc, arc.get_depthEnd(), true);
    });
}

void CMPR::write_single_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        write_work_name("\\work name ", curve);
        if (!on_top_face(curve, "mpr")) return;
        paths() += start_contour(curve);
        paths() += curve_pieces(curve, curve.get_depth(), curve.get_depthEnd());
    });
}

void CMPR::write_setup_groups(IProgramCNC& program) {
    f_was_setup = false;
    write_setup_children(program);
    f_was_setup = true;
    paths() += crlf;
}

// Every element the pass reaches leaves a name line, a setup group one before its contours as
// well; nothing below an element that is left out is reached.
void CMPR::write_setup_children(IEntityCNC& entity) {
    for (int i = 0, n = entity.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = entity.get_item(i);
        if (!child || is_left_out(*child)) continue;
        if (!child->get_total_has_error()) {
            if (const auto group = query<ISetupGroupCNC>(child); group && !path_runs(*child).empty()) {
                write_work_name("\\", *child);
                write_setup_contour(*group);
            }
            write_work_name("\\", *child);
        }
        if (supports<IGroupCNC>(child) || supports<ISetupGroupCNC>(child)) write_setup_children(*child);
    }
}

// One contour per run of the group's segments, started at the first of them.
void CMPR::write_setup_contour(ISetupGroupCNC& group) {
    if (!on_top_face(group, "mpr")) return;
    for (const TPathRun& run : path_runs(group)) {
        f_was_setup = false;
        for (const ComPtr<ISegmentCNC>& segment : run) {
            paths() += start_joined_contour(*segment);
            if (const auto curve = query<IBezierCNC>(segment))
                paths() += curve_pieces(*curve, segment->get_depth(), segment->get_depthEnd());
            else if (const auto arc = query<IArcCNC>(segment))
                paths() += arc_piece(*arc, segment->get_depthEnd(), true);
            else
                paths() += line_piece(*segment, segment->get_depthEnd());
        }
    }
}

void CMPR::write_outline_groups(IProgramCNC& program) {
    walk_outline_groups(program, [this](IOutlineGroupCNC& group, const std::vector<TPathRun>& runs) {
        write_work_name("\\", group);
        for (const TPathRun& run : runs) {
            if (group.get_oneOutline()) {
                write_one_outline_run(run, group);
                continue;
            }
            // Each element is a contour or a groove of its own.
            for (const ComPtr<ISegmentCNC>& element : run) {
                write_work_name("\\", *element);
                write_outline_element(*element);
            }
        }
    });
    paths() += crlf;
    paths() += contour_milling_macros(fKontury);
}

void CMPR::write_outline_element(ISegmentCNC& element) {
    if (const auto line = query<ILineCNC>(&element)) {
        paths() += free_line(*line);
    } else if (const auto curve = query<IBezierCNC>(&element)) {
        if (!on_top_face(*curve, "mpr")) return;
        paths() += start_contour(*curve);
        paths() += curve_pieces(*curve, curve->get_depth(), curve->get_depth());
    } else if (const auto arc = query<IArcCNC>(&element)) {
        if (!on_top_face(*arc, "mpr")) return;
        paths() += start_contour(*arc);
        paths() += arc_piece(*arc, arc->get_depth(), false);
    }
}

// A run of a one-outline group is a contour of its own, at the group's depth: the tool never
// runs on from the end of another contour.
void CMPR::write_one_outline_run(const TPathRun& run, IOutlineGroupCNC& group) {
    const bool on_top = on_top_face(group, "mpr");
    f_was_setup = false;
    for (const ComPtr<ISegmentCNC>& segment : run) {
        write_work_name("\\", *segment);
        if (!on_top) continue;
        paths() += start_joined_contour(*segment);
        if (const auto curve = query<IBezierCNC>(segment))
            paths() += curve_pieces(*curve, group.get_depth(), group.get_depth());
        else if (const auto arc = query<IArcCNC>(segment))
            paths() += arc_piece(*arc, group.get_depth(), true);
        else
            paths() += line_piece(*segment, group_depth_end(group));
    }
}

// A straight cut of its own: a groove with a saw, a contour of one element with a mill, and
// nothing with any other tool.
std::string CMPR::free_line(ILineCNC& line) {
    const TToolType tool = line.get_tool().tool_type;
    if ((tool != ttCut && tool != ttMilling) || !on_top_face(line, "mpr")) return {};
    if (tool == ttCut) return groove_text(line);
    std::string text = start_contour(line);
    text += line_piece(line, line.get_depthEnd());
    return text;
}
