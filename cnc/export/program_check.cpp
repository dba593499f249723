#include "cnc/export/program_check.h"

#include <cmath>

#include "cnc/model/entity_fault.h"
#include "cnc/model/machining_selection.h"
#include "cnc/model/path_interfaces.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_interfaces.h"
#include "platform/runtime/float_text.h"

namespace {

bool machinable_size(double value) { return std::isfinite(value) && value > 0 && value <= largest_plate_size; }

void check_plate() {
    if (machinable_size(plate_size.x) && machinable_size(plate_size.y) && machinable_size(plate_size.z)) return;
    throw EProgramNotMachinable("the plate " + rt::float_to_str(plate_size.x) + " x " +
                                rt::float_to_str(plate_size.y) + " x " + rt::float_to_str(plate_size.z) +
                                " cannot be machined: each size must be a number above 0 and at most " +
                                rt::float_to_str(largest_plate_size) + " mm");
}

// An element in error after check_all_errors fails the part when a writer would machine it: no
// element above it is left out, nor is it itself, unless its activity or series is what fails.
void check_element_in_error(IEntityCNC& e) {
    for (ComPtr<IEntityCNC> above = e.get_parent(); above; above = above->get_parent())
        if (is_left_out(*above)) return;
    const bool left_out = is_left_out(e);
    // Looking for the fault evaluates the values again, which raises the flag again.
    e.clear_has_error();
    const std::optional<TEntityFault> fault = find_entity_fault(e);
    if (left_out && !(fault && fault->decides_selection)) return;
    throw EProgramNotMachinable("the work \"" + e.get_name() + "\" cannot be machined: " +
                                (fault ? fault->text() : std::string("a value cannot be computed")));
}

// Only the flags are read on the way: what is machined is worked out for elements in error alone.
void check_elements(IEntityCNC& e) {
    if (!e.get_exportToCnc()) return;
    if (e.get_has_error()) check_element_in_error(e);
    for (int i = 0, n = e.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = e.get_item(i)) check_elements(*child);
}

// A value a writer would put into the file as a coordinate or a size. NaN is no distance: where
// a value may stay undefined the writers leave it out, and where it may not the element is in
// error.
void check_reach(IEntityCNC& work, std::string_view value, double v) {
    if (!(std::abs(v) > largest_plate_size)) return;
    throw EProgramNotMachinable("the work \"" + work.get_name() + "\" cannot be machined: its " + std::string(value) +
                                " is " + rt::float_to_str(v) + " mm, beyond the " +
                                rt::float_to_str(largest_plate_size) + " mm of the largest plate");
}

// The point as the works' corner places it and measured from the plate's origin corner: the
// formats write one or the other.
void check_reach(IEntityCNC& work, std::string_view value, const float2& total, const float2& origin) {
    const std::string name(value);
    for (const float2& point : {total, origin}) {
        check_reach(work, name + " x", point.x);
        check_reach(work, name + " y", point.y);
    }
}

void check_work_reach(IEntityCNC& e) {
    if (const auto drill = query<IDrillCNC>(&e)) {
        const float3 total = drill->get_total_point(), origin = drill->get_origin_point();
        check_reach(e, "position", float2(total.x, total.y), float2(origin.x, origin.y));
        check_reach(e, "position z", total.z);
        check_reach(e, "depth", drill->get_depth());
        check_reach(e, "diameter", drill->get_diameter());
        return;
    }
    // Groups of paths hold no coordinates of their own: their members are checked.
    if (!supports<ILineCNC>(&e) && !supports<IArcCNC>(&e) && !supports<IBezierCNC>(&e)) return;
    const auto segment = query<ISegmentCNC>(&e);
    // An arc's end follows from its centre: a centre far off is told as such.
    if (const auto arc = query<IArcCNC>(&e))
        check_reach(e, "centre", arc->get_total_pointCenter(), arc->get_origin_pointCenter());
    check_reach(e, "start", segment->get_total_pointStart(), segment->get_origin_pointStart());
    check_reach(e, "end", segment->get_total_pointEnd(), segment->get_origin_pointEnd());
    check_reach(e, "depth", segment->get_depth());
    check_reach(e, "end depth", segment->get_depthEnd());
    if (const auto curve = query<IBezierCNC>(&e)) {
        check_reach(e, "control point 2", curve->get_total_P2(), curve->get_origin_P2());
        check_reach(e, "control point 3", curve->get_total_P3(), curve->get_origin_P3());
    }
}

// The works a writer machines; a series' pieces are children of the work that carries it.
void check_works_reach(IEntityCNC& e) {
    if (is_left_out(e)) return;
    check_work_reach(e);
    for (int i = 0, n = e.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = e.get_item(i)) check_works_reach(*child);
}

}  // namespace

void check_program_for_export(IProgramCNC& program) {
    check_plate();
    program.check_all_errors();
    for (int i = 0, n = program.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = program.get_item(i)) check_elements(*child);
    for (int i = 0, n = program.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = program.get_item(i)) check_works_reach(*child);
}
