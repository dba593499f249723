/*
 * Builds the names of the editing actions enabled for the focused element. With nothing focused
 * only the add actions are on, and front adds the from-view variants.
 */
#include "cnc/view/editing_actions.h"

namespace {

void add_adds(std::set<std::string_view>& on, bool front) {
    on.insert({"edit_add_group", "edit_add_drill", "edit_add_line", "edit_add_arc", "edit_add_bezier",
               "edit_add_helper", "edit_add_setup_group"});
    if (front) on.insert({"edit_add_drill_from_view", "edit_add_line_from_view"});
}

}  // namespace

std::set<std::string_view> enabled_editing_actions(const ComPtr<IEntityCNC>& focused, bool front) {
    std::set<std::string_view> on;
    if (!focused) {
        add_adds(on, front);
        return on;
    }
    const bool inherited = focused->get_is_inherited();
    if (inherited) on.insert({"edit_clone", "edit_select_to_down"});
    // An inherited element keeps just clone and select-down; a total-resultant one that is not
    // inherited gets no actions at all.
    if (inherited || focused->get_total_resultant()) return on;
    on.insert({"edit_clone", "edit_select_to_down"});
    const bool group = supports<IGroupCNC>(focused);
    // Elements in the outline lose delete, mirror and group adds, but can still get the
    // setup-shape adds.
    if (!focused->is_in_outline()) {
        on.insert({"edit_delete", "edit_mirror_V", "edit_mirror_H"});
        if (group) add_adds(on, front);
    }
    if (supports<ISetupGroupCNC>(focused) || supports<ISetupGroupCNC>(focused->get_parent()))
        on.insert({"edit_add_setup_line", "edit_add_setup_bezier", "edit_add_setup_arc"});
    if (group) on.insert("edit_add_to_templates");
    return on;
}
