/*
 * Walks the entity tree depth first, each parent before its children, and calls the writer's
 * function for each element it chooses. Any element that is_left_out reports ends the walk of its
 * whole subtree. Path groups are cut into runs by path_runs and handed to the writers together
 * with the group. An element without shape is reported through has_shape and then passed over.
 */
#include "cnc/formats/work_walks.h"

#include "cnc/formats/left_out_work_warning.h"
#include "cnc/model/segment_shape.h"

namespace {

// A path element without shape is told and left out; its start is its end, so a path it stands
// in goes on unbroken.
bool has_shape(ISegmentCNC& segment) {
    // An empty reason means the element has a shape; any other reason is reported with " not
    // machined" appended.
    const std::string reason = shapeless_reason(segment);
    if (reason.empty()) return true;
    report_work_left_out(segment, reason + " not machined");
    return false;
}

template <class Segment>
void walk_standalone(IEntityCNC& e, const std::function<void(Segment&)>& write,
                     TSetupMembers members = TSetupMembers::excluded) {
    // The element itself is written only if it qualifies, but its children are walked either way.
    // The shape check comes last, so a warning is given only for an element that would otherwise
    // be written.
    if (is_left_out(e)) return;
    // Outline groups answer as segments too; they are no works of their own.
    if (auto segment = query<Segment>(&e);
        segment && !supports<IOutlineGroupCNC>(&e) &&
        (members == TSetupMembers::included || e.get_setup_index() == -1) && !e.get_total_has_error() &&
        !lies_in_outline_group(e) && has_shape(*segment))
        write(*segment);
    for (int i = 0, n = e.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = e.get_item(i)) walk_standalone(*child, write, members);
}

}  // namespace

void walk_works(IEntityCNC& e, const std::function<void(IEntityCNC&)>& write) {
    // An element in error is neither written nor entered, so nothing below a group in error is
    // reached.
    if (is_left_out(e) || e.get_total_has_error()) return;
    write(e);
    for (int i = 0, n = e.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = e.get_item(i)) walk_works(*child, write);
}

void walk_drillings(IEntityCNC& root, const std::function<void(IDrillCNC&)>& write) {
    walk_works(root, [&](IEntityCNC& e) {
        if (auto drill = query<IDrillCNC>(&e)) write(*drill);
    });
}

void walk_standalone_lines(IEntityCNC& root, const std::function<void(ILineCNC&)>& write, TSetupMembers members) {
    walk_standalone(root, write, members);
}

void walk_standalone_arcs(IEntityCNC& root, const std::function<void(IArcCNC&)>& write, TSetupMembers members) {
    walk_standalone(root, write, members);
}

void walk_standalone_beziers(IEntityCNC& root, const std::function<void(IBezierCNC&)>& write, TSetupMembers members) {
    walk_standalone(root, write, members);
}

void walk_standalone_paths(IEntityCNC& root, const std::function<void(ISegmentCNC&)>& write) {
    walk_standalone(root, write);
}

bool is_path_element(IEntityCNC& element) {
    return supports<ILineCNC>(&element) || supports<IArcCNC>(&element) || supports<IBezierCNC>(&element);
}

std::vector<TPathRun> path_runs(IEntityCNC& group) {
    std::vector<TPathRun> runs;
    // Starting as broken lets the first machined member open the first run. For example, members
    // A, B (left out), C, D (no shape) and E give the runs [A] and [C, E].
    bool broken = true;
    for (int i = 0, n = group.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> member = group.get_item(i);
        if (!member || !is_path_element(*member) || is_left_out(*member) || member->get_total_has_error()) {
            broken = true;
            continue;
        }
        const ComPtr<ISegmentCNC> segment = query<ISegmentCNC>(member);
        // A shapeless member leaves broken as it was, so the members on both sides of it join the
        // same run.
        if (!has_shape(*segment)) continue;
        if (broken) runs.emplace_back();
        broken = false;
        runs.back().push_back(segment);
    }
    return runs;
}

void walk_setup_groups(IEntityCNC& e,
                       const std::function<void(ISetupGroupCNC&, const std::vector<TPathRun>&)>& write) {
    for (int i = 0, n = e.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = e.get_item(i);
        if (!child || is_left_out(*child)) continue;
        // A setup group in error is not written, yet its children are still searched.
        if (const auto setup = query<ISetupGroupCNC>(child); setup && !child->get_total_has_error())
            if (const std::vector<TPathRun> runs = path_runs(*child); !runs.empty()) write(*setup, runs);
        if (supports<IGroupCNC>(child) || supports<ISetupGroupCNC>(child)) walk_setup_groups(*child, write);
    }
}

void walk_outline_groups(IEntityCNC& e,
                         const std::function<void(IOutlineGroupCNC&, const std::vector<TPathRun>&)>& write) {
    for (int i = 0, n = e.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = e.get_item(i);
        // An outline group in error is neither written nor entered. Any other group, including an
        // outline group just written, is searched for nested outline groups.
        if (!child || is_left_out(*child) || !supports<IGroupCNC>(child)) continue;
        if (const auto outline = query<IOutlineGroupCNC>(child)) {
            if (child->get_total_has_error()) continue;
            if (const std::vector<TPathRun> runs = path_runs(*child); !runs.empty()) write(*outline, runs);
        }
        walk_outline_groups(*child, write);
    }
}

void walk_top_face_outlines(IEntityCNC& root, std::string_view format_key,
                            const std::function<void(IOutlineGroupCNC&, const TPathRun&)>& write_path,
                            const std::function<void(ISegmentCNC&)>& write_element) {
    walk_outline_groups(root, [&](IOutlineGroupCNC& group, const std::vector<TPathRun>& runs) {
        // A one-outline group is written whole or not at all, by one face check on the group; in
        // other groups, each element is checked on its own.
        if (group.get_oneOutline()) {
            if (on_top_face(group, format_key))
                for (const TPathRun& run : runs) write_path(group, run);
            return;
        }
        for (const TPathRun& run : runs)
            for (const ComPtr<ISegmentCNC>& element : run)
                if (on_top_face(*element, format_key)) write_element(*element);
    });
}
