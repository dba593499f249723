#pragma once
// Questions about the host project that the export tags and the toolbar actions ask: the
// outermost group above a part, and the parts with a program lying near a part.
#include <string>
#include <vector>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"

using TArrayEntities = std::vector<ComPtr<IEntity>>;

// The name of the outermost group that holds the entity, else the entity's own name.
std::string top_parent_name(const ComPtr<IEntity>& entity);
// The property "CNC.numbering" of that outermost group (empty when it has none), else the
// entity's own.
std::string top_parent_numbering(const ComPtr<IEntity>& entity);

// Appends to result, in visiting order (groups depth first, edged entities passed over with
// what they hold), every part holding a program whose box overlaps the part's box grown by
// margin millimetres on every side; the part itself is never appended.
void find_cnc_parts_in_box(TArrayEntities& result, const ComPtr<INEntity>& part,
                           const ComPtr<IEntityList>& entities, double margin);
