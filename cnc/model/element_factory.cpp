#include "cnc/model/element_factory.h"

#include "cnc/model/arc.h"
#include "cnc/model/bezier.h"
#include "cnc/model/drill.h"
#include "cnc/model/group.h"
#include "cnc/model/helper_point.h"
#include "cnc/model/line.h"
#include "cnc/model/outline_group.h"
#include "cnc/model/setup_group.h"

ComPtr<IDrillCNC> create_drill(CCNC* owner) { return make_object<CDrill>(owner); }
ComPtr<IGroupCNC> create_group(CCNC* owner) { return make_object<CGroup>(owner); }
ComPtr<ILineCNC> create_line(CCNC* owner) { return make_object<CLine>(owner); }
ComPtr<IArcCNC> create_arc(CCNC* owner) { return make_object<CArc>(owner); }
ComPtr<IBezierCNC> create_bezier(CCNC* owner) { return make_object<CBezier>(owner); }
ComPtr<IOutlineGroupCNC> create_outline_group(CCNC* owner) { return make_object<COutlineGroup>(owner); }
ComPtr<ISetupGroupCNC> create_setup_group(CCNC* owner) { return make_object<CSetupGroup>(owner); }
ComPtr<IHelperCNC> create_helper(CCNC* owner) { return make_object<CHelper>(owner); }

ComPtr<ISetupGroupCNC> create_setup_group_copy(CCNC* owner, IEntityCNC* cut) {
    return make_object<CSetupGroup>(owner, cut);
}
