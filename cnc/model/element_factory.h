#pragma once
// Plain construction of the element classes the program's factories and copies need. Each
// returns a new element of the program owner, made with the class's plain constructor (every
// field empty, false or zero), not attached to the tree; the program sets the default values.
#include "cnc/model/cnc_interfaces.h"

class CCNC;

ComPtr<IDrillCNC> create_drill(CCNC* owner);
ComPtr<IGroupCNC> create_group(CCNC* owner);
ComPtr<ILineCNC> create_line(CCNC* owner);
ComPtr<IArcCNC> create_arc(CCNC* owner);
ComPtr<IBezierCNC> create_bezier(CCNC* owner);
ComPtr<IOutlineGroupCNC> create_outline_group(CCNC* owner);
ComPtr<ISetupGroupCNC> create_setup_group(CCNC* owner);
ComPtr<IHelperCNC> create_helper(CCNC* owner);
// A setup group made by the segment copy constructor from a cut (in practice an outline group).
ComPtr<ISetupGroupCNC> create_setup_group_copy(CCNC* owner, IEntityCNC* cut);
// A new, unchanged dimension list.
ComPtr<IDimensionsCNC> create_dimensions();
