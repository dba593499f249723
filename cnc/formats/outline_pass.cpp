/*
 * Walks an entity tree for outline elements and tracks which one-outline group's path is open.
 * walk_outline_elements passes each qualifying segment to write together with its outline group,
 * recurses into plain groups, and reports each entity to done once its children are walked.
 * TOneOutlinePath uses those calls to begin and end group paths through callbacks supplied by the
 * caller.
 */
#include "cnc/formats/outline_pass.h"

bool is_path_element(IEntityCNC& element) {
    return supports<ILineCNC>(&element) || supports<IArcCNC>(&element) || supports<IBezierCNC>(&element);
}

void walk_outline_elements(IEntityCNC& entity, const std::function<void(ISegmentCNC&, IOutlineGroupCNC&)>& write,
                           const std::function<void(IEntityCNC&)>& done) {
    for (int i = 0, n = entity.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> c = entity.get_item(i);
        // A null or inactive child is skipped together with everything below it, because the check
        // comes before the recursion.
        if (!c || !c->get_active()) continue;
        if (c->get_total_exportToCnc() && !c->get_total_has_error() && c->is_in_outline())
            if (const auto group = query<IOutlineGroupCNC>(c->get_parent())) {
                // break abandons all remaining children of this entity, not just this one; done is
                // still called for the entity.
                if (group->get_total_has_error()) break;
                if (const auto element = query<ISegmentCNC>(c)) write(*element, *group);
            }
        if (supports<IGroupCNC>(c)) walk_outline_elements(*c, write, done);
    }
    // Called for every entity visited, including the root, after all of its children.
    done(entity);
}

bool TOneOutlinePath::enter(IOutlineGroupCNC& group, const std::function<bool()>& begin,
                            const std::function<void()>& end) {
    const ComPtr<IOutlineGroupCNC> self(&group);
    // Further elements of the open group are accepted without calling begin again.
    if (same_entity(_open, self)) return true;
    // A refused group stays refused until clear() or until another group is refused.
    if (same_entity(_refused, self)) return false;
    // A group nested in another one-outline group interrupts its path.
    if (_open) {
        end();
        _open = nullptr;
    }
    if (!begin()) {
        _refused = self;
        return false;
    }
    _open = self;
    return true;
}

void TOneOutlinePath::done(IEntityCNC& element, const std::function<void()>& end) {
    // Only the open group's own completion ends its path; completion of its elements does not.
    if (!_open || !same_entity(_open, ComPtr<IEntityCNC>(&element))) return;
    end();
    _open = nullptr;
}

void TOneOutlinePath::clear() {
    _open = nullptr;
    _refused = nullptr;
}
