/*
 * Decides where an element dragged in the model tree may land and then moves it there.
 * tree_drop_place first refuses a source that may not be deleted. It then works out the new parent
 * and index from the drop mode, and move_tree_element applies the result. The move happens inside
 * one update scope: generated elements are cleared, the source is moved, series are rebuilt, one
 * undo snapshot is taken, and dimensions are rebound.
 */
#include "cnc/view/tree_drop.h"

#include "base/update_lock.h"
#include "cnc/model/program_tree.h"
#include "cnc/view/element_rules.h"

namespace {

// What may be deleted may be moved.
bool movable(const ComPtr<IEntityCNC>& element) { return can_delete_element(element); }

// An element counts as in a path when its parent is a setup group.
bool in_path(const ComPtr<IEntityCNC>& element) { return supports<ISetupGroupCNC>(element->get_parent()); }

// Plain groups only: neither paths nor outline groups take dropped elements.
bool takes_drop(const ComPtr<IEntityCNC>& target, const ComPtr<IEntityCNC>& source) {
    return movable(target) && supports<IGroupCNC>(target) && !supports<IOutlineGroupCNC>(target) &&
           !in_path(source);
}

}  // namespace

std::optional<TTreeDrop> tree_drop_place(const ComPtr<IEntityCNC>& source, const ComPtr<IEntityCNC>& target,
                                         TDropMode mode) {
    if (!movable(source)) return std::nullopt;
    const ComPtr<IEntityCNC> source_parent = source->get_parent();
    TTreeDrop place;
    if (!target) {
        if (in_path(source)) return std::nullopt;
        // On empty space the source goes to its owner; the index stays -1, so it becomes the last
        // child.
        place.parent = source->get_owner();
    } else {
        if (!movable(target)) return std::nullopt;
        const ComPtr<IEntityCNC> target_parent = target->get_parent();
        switch (mode) {
            case TDropMode::above:
            case TDropMode::below: {
                const bool siblings = same_entity(source_parent, target_parent);
                if ((in_path(source) || in_path(target)) && !siblings) return std::nullopt;
                place.parent = target_parent;
                // Example: siblings, source at index 1, target at 3, dropped below: the index is
                // 4, then 3 once the source's own slot is discounted.
                place.index = target->get_index() + (mode == TDropMode::below ? 1 : 0);
                // Taken out first, the source frees its place before the target.
                if (siblings && source->get_index() < place.index) --place.index;
                break;
            }
            case TDropMode::on_node:
                // A drop onto the source's current parent would change nothing and is refused.
                if (same_entity(source_parent, target) || !takes_drop(target, source)) return std::nullopt;
                place.parent = target;
                break;
            case TDropMode::nowhere:
                return std::nullopt;
        }
    }
    // A null parent, or one lying inside the source itself, would break the tree and is refused.
    if (!place.parent || place.parent->is_within(source)) return std::nullopt;
    return place;
}

void move_tree_element(const ComPtr<IEditorCNC>& editor, const ComPtr<IEntityCNC>& source, const TTreeDrop& place) {
    const ComPtr<IProgramCNC> program = editor->cnc();
    UpdateScope update(program.get());
    editor->clear_generated();
    source->move_to(place.parent);
    source->set_index(place.index);
    editor->rebuild_series();
    editor->undo_buffer()->snapshot(true);
    renumber_generated(program);
    rebind_dimensions(program->get_dimensions(), program);
}
