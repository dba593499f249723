/*
 * Implements the element-selection tests for machine files.
 */
#include "cnc/model/machining_selection.h"

#include "cnc/model/path_interfaces.h"

bool is_left_out(IEntityCNC& e) {
    if (!e.get_active() || !e.get_total_exportToCnc()) return true;
    const TSerie serie = e.get_serie();
    // A series that is switched off never excludes the element, whatever its quantity.
    return serie.active && serie.quantity <= 0;
}

bool lies_in_outline_group(IEntityCNC& e) {
    // Starts at the parent, so the element itself is not tested.
    for (ComPtr<IEntityCNC> above = e.get_parent(); above; above = above->get_parent())
        if (supports<IOutlineGroupCNC>(above)) return true;
    return false;
}
