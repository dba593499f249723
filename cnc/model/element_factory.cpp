#include "cnc/model/element_factory.h"

#include "cnc/model/arc.h"
#include "cnc/model/bezier.h"
#include "cnc/model/drill.h"
#include "cnc/model/group.h"
#include "cnc/model/helper_point.h"
#include "cnc/model/line.h"
#include "cnc/model/outline_group.h"
#include "cnc/model/setup_group.h"

ComPtr<IDrillCNC> create_drill(CCNC* owner, std::string id) { return make_object<CDrill>(owner, std::move(id)); }
ComPtr<IGroupCNC> create_group(CCNC* owner, std::string id) { return make_object<CGroup>(owner, std::move(id)); }
ComPtr<ILineCNC> create_line(CCNC* owner, std::string id) { return make_object<CLine>(owner, std::move(id)); }
ComPtr<IArcCNC> create_arc(CCNC* owner, std::string id) { return make_object<CArc>(owner, std::move(id)); }
ComPtr<IBezierCNC> create_bezier(CCNC* owner, std::string id) { return make_object<CBezier>(owner, std::move(id)); }
ComPtr<IOutlineGroupCNC> create_outline_group(CCNC* owner, std::string id) { return make_object<COutlineGroup>(owner, std::move(id)); }
ComPtr<ISetupGroupCNC> create_setup_group(CCNC* owner, std::string id) { return make_object<CSetupGroup>(owner, std::move(id)); }
ComPtr<IHelperCNC> create_helper(CCNC* owner, std::string id) { return make_object<CHelper>(owner, std::move(id)); }

ComPtr<ISetupGroupCNC> create_setup_group_copy(CCNC* owner, IEntityCNC* cut) {
    return make_object<CSetupGroup>(owner, cut);
}
