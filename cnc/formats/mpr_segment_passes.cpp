// The passes of the "mpr" writer over lines, arcs and Bezier curves: single segments, setup
// groups and outline groups, all into the top face's buffer. A line with a saw becomes a groove
// macro, every other segment contour elements; each pass also leaves comment lines naming the
// works it meets. The outline pass ends with the contour milling macros of the whole build.
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/mpr_exporter.h"
#include "cnc/formats/mpr_groove.h"
#include "cnc/formats/mpr_milling_macros.h"
#include "cnc/formats/work_walks.h"

namespace {

constexpr std::string_view crlf = "\r\n";

bool is_written_by_setup_pass(IEntityCNC& e) {
    return e.get_total_exportToCnc() && e.get_active() && !e.get_total_has_error();
}

bool is_written_by_outline_pass(IEntityCNC& e) {
    return e.get_total_exportToCnc() && e.get_active() && e.is_in_outline() && !e.get_total_has_error();
}

// Lines, arcs and Bezier curves; the two containers answer ISegmentCNC as well.
ComPtr<ISegmentCNC> path_segment(IEntityCNC& e) {
    if (supports<ILineCNC>(&e) || supports<IArcCNC>(&e) || supports<IBezierCNC>(&e)) return query<ISegmentCNC>(&e);
    return {};
}

// The end depth of a one-outline group, which its members take.
double group_depth_end(IOutlineGroupCNC& group) {
    const auto segment = query<ISegmentCNC>(&group);
    return segment ? segment->get_depthEnd() : group.get_depth();
}

}  // namespace

void CMPR::write_work_name(const std::string& prefix, IEntityCNC& work) {
    paths() += crlf;
    paths() += prefix + work.get_name() + "\\";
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

void CMPR::write_setup_children(IEntityCNC& entity) {
    for (int i = 0, n = entity.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = entity.get_item(i);
        if (!child) continue;
        if (is_written_by_setup_pass(*child)) {
            if (const auto group = query<ISetupGroupCNC>(child);
                group && child->get_count() > 0 && child->has_exported_children()) {
                write_work_name("\\", *child);
                write_setup_contour(*group);
            }
            write_work_name("\\", *child);
        }
        if (supports<IGroupCNC>(child) || supports<ISetupGroupCNC>(child)) write_setup_children(*child);
    }
}

// One contour of all the group's exported segments, started at the first of them.
void CMPR::write_setup_contour(ISetupGroupCNC& group) {
    f_was_setup = false;
    for (int i = 0, n = group.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = group.get_item(i);
        if (!child || !child->get_exportToCnc()) continue;
        const ComPtr<ISegmentCNC> segment = path_segment(*child);
        if (!segment || !on_top_face(*segment, "mpr")) continue;
        paths() += start_joined_contour(*segment);
        if (const auto curve = query<IBezierCNC>(segment))
            paths() += curve_pieces(*curve, segment->get_depth(), segment->get_depthEnd());
        else if (const auto arc = query<IArcCNC>(segment))
            paths() += arc_piece(*arc, segment->get_depthEnd(), true);
        else
            paths() += line_piece(*segment, segment->get_depthEnd());
    }
}

void CMPR::write_outline_groups(IProgramCNC& program) {
    f_was_setup = false;
    f_contour_group = nullptr;
    write_outline_children(program);
    paths() += crlf;
    paths() += contour_milling_macros(fKontury);
}

void CMPR::write_outline_children(IEntityCNC& entity) {
    for (int i = 0, n = entity.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = entity.get_item(i);
        if (!child) continue;
        if (is_written_by_outline_pass(*child)) {
            if (supports<IOutlineGroupCNC>(child)) write_work_name("\\", *child);
            if (const auto group = query<IOutlineGroupCNC>(child->get_parent())) {
                // A group in error is left from here on.
                if (group->get_total_has_error()) return;
                if (group->has_exported_children()) {
                    write_work_name("\\", *child);
                    write_outline_element(*child, *group);
                }
            }
        }
        if (supports<IGroupCNC>(child)) write_outline_children(*child);
    }
}

void CMPR::write_outline_element(IEntityCNC& element, IOutlineGroupCNC& group) {
    if (group.get_oneOutline()) {
        write_one_outline_element(element, group);
        return;
    }
    // Each element is a contour or a groove of its own.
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

void CMPR::write_one_outline_element(IEntityCNC& element, IOutlineGroupCNC& group) {
    const ComPtr<ISegmentCNC> segment = path_segment(element);
    if (!segment || !on_top_face(*segment, "mpr")) return;
    // Every one-outline group is a contour of its own: the tool never runs on from the end of
    // another contour.
    if (!same_entity(f_contour_group, ComPtr<IOutlineGroupCNC>(&group))) {
        f_was_setup = false;
        f_contour_group = query<IEntityCNC>(&group);
    }
    paths() += start_joined_contour(*segment);
    if (const auto curve = query<IBezierCNC>(segment))
        paths() += curve_pieces(*curve, group.get_depth(), group.get_depth());
    else if (const auto arc = query<IArcCNC>(segment))
        paths() += arc_piece(*arc, group.get_depth(), true);
    else
        paths() += line_piece(*segment, group_depth_end(group));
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
