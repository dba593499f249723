#include "cnc/export/exportable_parts.h"

#include "base/tapi/host_status.h"

namespace {

std::string property(IEntity& entity, const std::string& key) {
    return ole_get(ole_get(&entity, &IEntity::GetProperties), &IPropertyList::GetValue, key);
}

}  // namespace

bool carries_cnc_program(IPartEntity& part) {
    const std::string flag = property(part, ".block.cnc");
    return flag == "1" || flag == "-1";
}

ComPtr<IPartEntity> exportable_part(IEntity* entity) {
    ComPtr<IPartEntity> part = query<IPartEntity>(entity);
    if (!part || !carries_cnc_program(*part) || !property(*part, "CNC.inherited_generator_only").empty()) return {};
    return part;
}
