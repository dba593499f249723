/*
 * Decides which host parts the exports take by reading text properties from the part's property
 * list: ".block.cnc" picks the CNC panels for each road, and a non-empty
 * "CNC.inherited_generator_only" drops a part.
 */
#include "cnc/export/exportable_parts.h"

#include "base/tapi/host_status.h"

namespace {

std::string property(IEntity& entity, const std::string& key) {
    return ole_get(ole_get(&entity, &IEntity::GetProperties), &IPropertyList::GetValue, key);
}

}  // namespace

bool is_cnc_panel_for(TCncPanelRoad road, const std::string& block_cnc, bool stores_program) {
    switch (road) {
        case TCncPanelRoad::drawing: return !block_cnc.empty();
        case TCncPanelRoad::removal: return stores_program || block_cnc == "1";
        // A stored program counts for nothing here: a mark such as "2" passes the drawing road but
        // fails this one.
        case TCncPanelRoad::exports: return block_cnc == "1" || block_cnc == "-1";
    }
    return false;
}

bool carries_cnc_program(IPartEntity& part) {
    return is_cnc_panel_for(TCncPanelRoad::exports, property(part, ".block.cnc"), false);
}

ComPtr<IPartEntity> exportable_part(IEntity* entity) {
    ComPtr<IPartEntity> part = query<IPartEntity>(entity);
    if (!part || !carries_cnc_program(*part) || !property(*part, "CNC.inherited_generator_only").empty()) return {};
    return part;
}
