#pragma once
// Which host entities the exports take: parts whose ".block.cnc" marks a CNC program ("1" or
// "-1"), and of those the ones not reduced to inherited drillings.
#include "base/tapi/type_library.h"

// The part's ".block.cnc" is "1" or "-1".
bool carries_cnc_program(IPartEntity& part);
// The entity is such a part and its "CNC.inherited_generator_only" is empty; the part, else nil.
ComPtr<IPartEntity> exportable_part(IEntity* entity);
