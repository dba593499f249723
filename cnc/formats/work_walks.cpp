#include "cnc/formats/work_walks.h"

namespace {

// Inactive, not exported, or a series of no pieces: the element and all below it stay out.
bool left_out(IEntityCNC& e) {
    if (!e.get_active() || !e.get_total_exportToCnc()) return true;
    const TSerie serie = e.get_serie();
    return serie.active && serie.quantity <= 0;
}

template <class Segment>
void walk_standalone(IEntityCNC& e, const std::function<void(Segment&)>& write) {
    if (left_out(e)) return;
    if (auto segment = query<Segment>(&e); segment && !e.is_in_outline() && e.get_setup_index() == -1 &&
                                           !e.get_total_has_error())
        write(*segment);
    for (int i = 0, n = e.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = e.get_item(i)) walk_standalone(*child, write);
}

}  // namespace

void walk_works(IEntityCNC& e, const std::function<void(IEntityCNC&)>& write) {
    if (left_out(e) || e.get_total_has_error()) return;
    write(e);
    for (int i = 0, n = e.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = e.get_item(i)) walk_works(*child, write);
}

void walk_drillings(IEntityCNC& root, const std::function<void(IDrillCNC&)>& write) {
    walk_works(root, [&](IEntityCNC& e) {
        if (auto drill = query<IDrillCNC>(&e)) write(*drill);
    });
}

void walk_standalone_lines(IEntityCNC& root, const std::function<void(ILineCNC&)>& write) {
    walk_standalone(root, write);
}

void walk_standalone_arcs(IEntityCNC& root, const std::function<void(IArcCNC&)>& write) {
    walk_standalone(root, write);
}

void walk_standalone_beziers(IEntityCNC& root, const std::function<void(IBezierCNC&)>& write) {
    walk_standalone(root, write);
}

void walk_setup_groups(IEntityCNC& e, const std::function<void(ISetupGroupCNC&)>& write) {
    for (int i = 0, n = e.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = e.get_item(i);
        if (!child) continue;
        if (child->get_total_exportToCnc() && child->get_active() && !child->get_total_has_error())
            if (auto setup = query<ISetupGroupCNC>(child)) write(*setup);
        if (supports<IGroupCNC>(child) || supports<ISetupGroupCNC>(child)) walk_setup_groups(*child, write);
    }
}
