/*
 * Gives each element class one construction path through made, which builds the object with the
 * owner and id and can expose its implementation. Only the setup-group copy uses the template
 * constructor instead.
 */
#include "cnc/model/element_factory.h"

#include "cnc/model/arc.h"
#include "cnc/model/bezier.h"
#include "cnc/model/drill.h"
#include "cnc/model/group.h"
#include "cnc/model/helper_point.h"
#include "cnc/model/line.h"
#include "cnc/model/outline_group.h"
#include "cnc/model/setup_group.h"

namespace {

template <class T>
ComPtr<T> made(CCNC* owner, EntityId id, CEntity** object) {
    ComPtr<T> element = make_object<T>(owner, std::move(id));
    // The raw pointer is not a counted reference: it stays usable only while a counted reference,
    // such as the returned one, keeps the element alive.
    if (object) *object = element.get();
    return element;
}

}  // namespace

ComPtr<IDrillCNC> create_drill(CCNC* owner, EntityId id, CEntity** object) {
    return made<CDrill>(owner, std::move(id), object);
}
ComPtr<IGroupCNC> create_group(CCNC* owner, EntityId id, CEntity** object) {
    return made<CGroup>(owner, std::move(id), object);
}
ComPtr<ILineCNC> create_line(CCNC* owner, EntityId id, CEntity** object) {
    return made<CLine>(owner, std::move(id), object);
}
ComPtr<IArcCNC> create_arc(CCNC* owner, EntityId id, CEntity** object) {
    return made<CArc>(owner, std::move(id), object);
}
ComPtr<IBezierCNC> create_bezier(CCNC* owner, EntityId id, CEntity** object) {
    return made<CBezier>(owner, std::move(id), object);
}
ComPtr<IOutlineGroupCNC> create_outline_group(CCNC* owner, EntityId id, CEntity** object) {
    return made<COutlineGroup>(owner, std::move(id), object);
}
ComPtr<ISetupGroupCNC> create_setup_group(CCNC* owner, EntityId id, CEntity** object) {
    return made<CSetupGroup>(owner, std::move(id), object);
}
ComPtr<IHelperCNC> create_helper(CCNC* owner, EntityId id, CEntity** object) {
    return made<CHelper>(owner, std::move(id), object);
}

ComPtr<ISetupGroupCNC> create_setup_group_copy(CCNC* owner, IEntityCNC* cut) {
    // Built from the cut through the copy constructor, so no id is passed and no implementation
    // pointer is offered.
    return make_object<CSetupGroup>(owner, cut);
}
