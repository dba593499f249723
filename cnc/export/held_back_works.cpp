/*
 * Counts the works a program with its own export flag off holds back, walking its entity tree
 * recursively.
 */
#include "cnc/export/held_back_works.h"

#include "cnc/model/path_interfaces.h"
#include "cnc/model/work_interfaces.h"

namespace {

bool left_out_itself(IEntityCNC& e) {
    if (!e.get_active() || !e.get_exportToCnc()) return true;
    const TSerie serie = e.get_serie();
    // An active series with quantity zero or less machines nothing, so the entity counts as left
    // out.
    return serie.active && serie.quantity <= 0;
}

int32_t works_below(IEntityCNC& parent) {
    int32_t works = 0;
    for (int i = 0, n = parent.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = parent.get_item(i);
        // A left-out entity also drops its whole subtree from the count.
        if (!child || left_out_itself(*child)) continue;
        if (supports<IDrillCNC>(child) || supports<ISegmentCNC>(child)) ++works;
        works += works_below(*child);
    }
    return works;
}

}  // namespace

int32_t works_held_back(IProgramCNC& program) { return program.get_exportToCnc() ? 0 : works_below(program); }
