/*
 * Maps a program element to its XML element kind by asking for its interfaces in a fixed order,
 * and keeps the answer per concrete model class so that repeated questions skip the interface
 * queries. It also gives each kind's element name.
 */
#include "cnc/storage/cnc_element_kind.h"

#include <array>
#include <cstddef>
#include <typeinfo>

#include "cnc/model/entity.h"

namespace {

CncElementKind asked_kind(const ComPtr<IEntityCNC>& entity) {
    // Program is asked first, and the outline group before the plain group, because an outline
    // group also answers as a group.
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

}  // namespace

// Asked for every element of every write, and each question above costs an interface query. A
// model element answers them from its own class's table alone, so the answer is kept per class.
CncElementKind cnc_element_kind(const ComPtr<IEntityCNC>& entity) {
    const CEntity* element = entity_object_of(entity);
    // Elements without a model object behind them are asked every time.
    if (!element) return asked_kind(entity);
    struct Known {
        const std::type_info* type;
        CncElementKind kind;
    };
    // Per thread, so no locking is needed. At most 16 classes are remembered; a seventeenth is
    // asked every time and evicts nothing.
    thread_local std::array<Known, 16> known{};
    thread_local std::size_t count = 0;
    // typeid of the dereferenced object gives its dynamic class, so two element classes sharing a
    // base keep separate entries.
    const std::type_info* type = &typeid(*element);
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].type == type) return known[i].kind;
    const CncElementKind kind = asked_kind(entity);
    if (count < known.size()) known[count++] = {type, kind};
    return kind;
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
    // none, and any value outside the enumeration, give nullptr.
    return nullptr;
}
