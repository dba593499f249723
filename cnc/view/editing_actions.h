#pragma once
// Which editing commands of the editing window may run on the focused element: the adds where
// something can be added (the program root or a group the user owns), delete and mirror on what
// the user owns outside the plate outline, the path adds inside a path, clone and
// "Select / Deselect to down" on anything the user may copy.
#include <set>
#include <string_view>

#include "cnc/model/cnc_interfaces.h"

// The actions the rule decides, by name.
inline constexpr std::string_view editing_action_names[] = {
    "edit_add_group",      "edit_add_drill",      "edit_add_line",         "edit_add_drill_from_view",
    "edit_add_line_from_view", "edit_add_arc",    "edit_add_bezier",       "edit_add_helper",
    "edit_add_to_templates", "edit_delete",       "edit_clone",            "edit_mirror_V",
    "edit_mirror_H",       "edit_select_to_down", "edit_add_setup_group",  "edit_add_setup_line",
    "edit_add_setup_bezier", "edit_add_setup_arc",
};

// The names among editing_action_names that are enabled with this element focused (nil: none);
// front: the current view is the front view, where the "from view" adds take the pointer.
std::set<std::string_view> enabled_editing_actions(const ComPtr<IEntityCNC>& focused, bool front);
