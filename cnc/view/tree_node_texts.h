#pragma once
// What the model tree shows of one element: the line of its node, the hint, and which icon.
// Computed afresh on every call (the tree asks when it paints), so they always show the
// values the expressions give now.
#include <string>

#include "cnc/model/cnc_interfaces.h"

// The name, or the kind's word for a nameless element, then the key values: the summed
// position (Σ) and sizes of a work, the technology of an outline member.
std::string tree_node_text(const ComPtr<IEntityCNC>& element);
// As the text, with depth and width labelled for works.
std::string tree_node_hint(const ComPtr<IEntityCNC>& element);

// The kind icons, in the order of the tree's image list.
enum TTreeIcon {
    ti_none = -1,
    ti_group = 0,
    ti_drill_front = 1,  // ... one per working side, ti_drill_front + side
    ti_path_line = 7,
    ti_line = 8,
    ti_arc = 9,
    ti_bezier = 10,
    ti_path = 11,
    ti_saw_cut = 12,
    ti_helper = 13,
    ti_count = 14
};
TTreeIcon tree_node_icon(const ComPtr<IEntityCNC>& element);
