#pragma once
// Plain construction of the element classes the program's factories and copies need. Each
// returns a new element of the program owner with the id (a fresh one unless given), made with
// the class's plain constructor (every other field empty, false or zero), not attached to the
// tree; the program sets the default values. `object`, when given, receives the element's
// implementation (for a reader that fills the element, without asking the element for it).
#include <string>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/entity.h"

class CCNC;

ComPtr<IDrillCNC> create_drill(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<IGroupCNC> create_group(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<ILineCNC> create_line(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<IArcCNC> create_arc(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<IBezierCNC> create_bezier(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<IOutlineGroupCNC> create_outline_group(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<ISetupGroupCNC> create_setup_group(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
ComPtr<IHelperCNC> create_helper(CCNC* owner, EntityId id = new_entity_id(), CEntity** object = nullptr);
// A setup group made by the segment copy constructor from a cut (in practice an outline group).
ComPtr<ISetupGroupCNC> create_setup_group_copy(CCNC* owner, IEntityCNC* cut);
// A new, unchanged dimension list.
ComPtr<IDimensionsCNC> create_dimensions();
