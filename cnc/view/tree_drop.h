#pragma once
// Regrouping and reordering by drag and drop in the model tree: where a dragged element may go,
// and the move itself. Only what the user owns moves (not generated, not taken over from the
// host, not part of an outline); a member of a path moves only among its siblings; only plain
// groups take elements dropped onto them.
#include <optional>

#include "cnc/editor/editor_interfaces.h"

// Where the pointer is against the node under it: nowhere, above it, on it, below it.
enum class TDropMode { nowhere = 0, above = 1, on_node = 2, below = 3 };

struct TTreeDrop {
    ComPtr<IEntityCNC> parent;  // the new parent
    int index = -1;             // the place among its children; -1 the last
};

// The new place of source dropped against target (nil: on empty space); none when refused.
std::optional<TTreeDrop> tree_drop_place(const ComPtr<IEntityCNC>& source, const ComPtr<IEntityCNC>& target,
                                         TDropMode mode);

// Moves source to its new place as one change of the program and one undo step; the series
// copies are made again and the dimensions bound again to the elements they measure.
void move_tree_element(const ComPtr<IEditorCNC>& editor, const ComPtr<IEntityCNC>& source, const TTreeDrop& place);
