#include "cnc/export/program_check.h"

#include <cmath>

#include "cnc/model/entity_fault.h"
#include "cnc/model/machining_selection.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/float_text.h"

namespace {

// No machine takes a panel longer than this (millimetres); a size beyond it is a unit or typing
// error in the host, not a panel.
constexpr double largest_plate_size = 100000;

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

}  // namespace

void check_program_for_export(IProgramCNC& program) {
    check_plate();
    program.check_all_errors();
    for (int i = 0, n = program.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = program.get_item(i)) check_elements(*child);
}
