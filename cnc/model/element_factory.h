#pragma once
// Plain construction of the element classes the program's factories and copies need. Each
// returns a new element of the program owner with the id (a fresh one unless given), made with
// the class's plain constructor (every other field empty, false or zero), not attached to the
// tree; the program sets the default values.
#include <string>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/entity.h"

class CCNC;

ComPtr<IDrillCNC> create_drill(CCNC* owner, std::string id = new_entity_id());
ComPtr<IGroupCNC> create_group(CCNC* owner, std::string id = new_entity_id());
ComPtr<ILineCNC> create_line(CCNC* owner, std::string id = new_entity_id());
ComPtr<IArcCNC> create_arc(CCNC* owner, std::string id = new_entity_id());
ComPtr<IBezierCNC> create_bezier(CCNC* owner, std::string id = new_entity_id());
ComPtr<IOutlineGroupCNC> create_outline_group(CCNC* owner, std::string id = new_entity_id());
ComPtr<ISetupGroupCNC> create_setup_group(CCNC* owner, std::string id = new_entity_id());
ComPtr<IHelperCNC> create_helper(CCNC* owner, std::string id = new_entity_id());
// A setup group made by the segment copy constructor from a cut (in practice an outline group).
ComPtr<ISetupGroupCNC> create_setup_group_copy(CCNC* owner, IEntityCNC* cut);
// A new, unchanged dimension list.
ComPtr<IDimensionsCNC> create_dimensions();
