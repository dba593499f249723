/*
 * Writes one show switch into the property list of every part reachable from the selection,
 * descending into groups recursively. The two public setters differ only in the property key. Each
 * turns its bool into text with show_flag_text and hands the selection's entity list to the same
 * walker.
 */
#include "cnc/plugin/part_show_flags.h"

#include "base/tapi/host_status.h"
#include "cnc/plugin/cnc_panels.h"

namespace {

void set_flag(const ComPtr<IEntityList>& entities, const std::string& key, const std::string& value) {
    const int32_t count = ole_get(entities, &IEntityList::GetCount);
    for (int32_t i = 0; i < count; ++i) {
        const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
        if (supports<IPartEntity>(entity))
            ole_call(ole_get(entity, &IEntity::GetProperties), &IPropertyList::SetValue, key, value);
        // An entity that answers both IPartEntity and IGroupEntity gets the value itself and is
        // also descended into. The recursion goes as deep as the groups are nested.
        if (supports<IGroupEntity>(entity)) set_flag(ole_get(entity, &IEntity::GetChildren), key, value);
    }
}

}  // namespace

void SetShowPartWorks(ISelection* selection, bool value) {
    set_flag(ole_get(selection, &ISelection::GetEntities), "CNC.show_part_works", show_flag_text(value));
}

void SetShowPartAxis(ISelection* selection, bool value) {
    set_flag(ole_get(selection, &ISelection::GetEntities), "CNC.show_part_axis", show_flag_text(value));
}
