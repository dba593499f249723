#include "cnc/storage/cnc_element_kind.h"

CncElementKind cnc_element_kind(const ComPtr<IEntityCNC>& entity) {
    if (supports<IProgramCNC>(entity)) return CncElementKind::cnc;
    if (supports<IOutlineGroupCNC>(entity)) return CncElementKind::outline;
    if (supports<ILineCNC>(entity)) return CncElementKind::line;
    if (supports<IArcCNC>(entity)) return CncElementKind::arc;
    if (supports<IBezierCNC>(entity)) return CncElementKind::bezier;
    if (supports<IGroupCNC>(entity)) return CncElementKind::group;
    if (supports<IDrillCNC>(entity)) return CncElementKind::drill;
    if (supports<IHelperCNC>(entity)) return CncElementKind::helper;
    if (supports<ISetupGroupCNC>(entity)) return CncElementKind::setup_group;
    return CncElementKind::none;
}

const char* cnc_element_name(CncElementKind kind) {
    switch (kind) {
        case CncElementKind::cnc: return "cnc";
        case CncElementKind::outline: return "outline";
        case CncElementKind::line: return "line";
        case CncElementKind::arc: return "arc";
        case CncElementKind::bezier: return "bezier";
        case CncElementKind::group: return "group";
        case CncElementKind::drill: return "drill";
        case CncElementKind::helper: return "helper";
        case CncElementKind::setup_group: return "setup_group";
        case CncElementKind::none: break;
    }
    return nullptr;
}
