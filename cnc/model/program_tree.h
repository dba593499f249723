#pragma once
// Walks over the element tree of a program, in index order and depth first: finding an element
// by its id, giving generated elements their ids, binding the dimensions again after the tree
// was rebuilt, and asking whether an exported work has glued ends.
#include <string>

#include "cnc/model/dimension_interfaces.h"
#include "cnc/model/program_interfaces.h"

// The id "plate" gives the program's plate; otherwise the element whose id equals id exactly,
// or nil.
ComPtr<IEntityCNC> find_entity_by_id(const ComPtr<IProgramCNC>& program, const std::string& id);
// Every generated element gets the id of its parent, "_" and a running number per list, so
// that dimension ties naming a copy find it again after each refresh.
void renumber_generated(const ComPtr<IEntityCNC>& list);
// Ties bound to elements are bound again to the elements now holding their ids; a dimension
// whose element no longer exists is deleted. Ties bound to fixed points stay.
void rebind_dimensions(const ComPtr<IDimensionsCNC>& dimensions, const ComPtr<IProgramCNC>& program);
// Some active, exported work outside the outline groups has a glued end.
bool has_glued_end_work(const ComPtr<IEntityCNC>& list);
