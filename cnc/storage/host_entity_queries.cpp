/*
 * Answers two questions about the host model: the name or "CNC.numbering" property of the
 * outermost group that holds an entity, and which parts carrying a program lie in rounded
 * millimetre boxes overlapping a part's box grown by a margin. Both group queries use one upward
 * walk to the root, in which each group met replaces the value found so far. The box search grows
 * the part's box once, then recurses through group children depth first, comparing every candidate
 * against that one box.
 */
#include "cnc/storage/host_entity_queries.h"

#include "base/interfaced_object.h"
#include "base/tapi/host_status.h"
#include "cnc/storage/millimetre_box.h"

namespace {

// Read from the entity's property list under the key "CNC.numbering".
std::string numbering_of(const ComPtr<IEntity>& entity) {
    const auto properties = ole_get(entity, &IEntity::GetProperties);
    return ole_get(properties, &IPropertyList::GetValue, std::string("CNC.numbering"));
}

// The value of the entity, replaced by that of every group above it: the outermost wins.
template <class Value>
std::string outermost_group_value(const ComPtr<IEntity>& entity, Value value) {
    // Starts from the entity's own value, so an entity under no group keeps it. Each group met on
    // the way to the root overwrites it, so the last one written, the outermost, wins: for part P
    // in group A in group B, the result is B's value.
    std::string result = value(entity);
    ComPtr<IEntity> parent = ole_get(entity, &IEntity::GetParent);
    while (parent) {
        if (supports<IGroupEntity>(parent)) result = value(parent);
        parent = ole_get(parent, &IEntity::GetParent);
    }
    return result;
}

// An entity counts when it is not edged, supports both INPart and INEntity, and has a non-empty
// "CNC.VER_0003" property. The searched part is compared by object identity, so it is never
// appended.
void visit(TArrayEntities& result, const ComPtr<INEntity>& part, const MillimetreBox& search,
           const ComPtr<IEntityList>& entities) {
    const int32_t count = ole_get(entities, &IEntityList::GetCount);
    for (int32_t i = 0; i < count; ++i) {
        const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
        // Skipping an edged entity here also skips the descent below, so nothing it holds is
        // visited.
        if (!entity || supports<IEdgedEntity>(entity)) continue;
        ComPtr<INEntity> native;
        if (supports<INPart>(entity) && supports<INEntity>(entity, native) &&
            !native->GetProperties()->GetValue("CNC.VER_0003").empty()) {
            float3 min, max;
            native->GetBoundingBox(min, max);
            if (boxes_overlap(rounded_millimetre_box(min, max), search) && !same_object(native.get(), part.get()))
                result.push_back(entity);
        }
        // A group is descended after its own check, so a group that is itself a program part is
        // appended before its contents.
        if (supports<IGroupEntity>(entity)) visit(result, part, search, ole_get(entity, &IEntity::GetChildren));
    }
}

}  // namespace

std::string top_parent_name(const ComPtr<IEntity>& entity) {
    return outermost_group_value(entity, [](const ComPtr<IEntity>& e) { return ole_get(e, &IEntity::GetName); });
}

std::string top_parent_numbering(const ComPtr<IEntity>& entity) { return outermost_group_value(entity, numbering_of); }

void find_cnc_parts_in_box(TArrayEntities& result, const ComPtr<INEntity>& part,
                           const ComPtr<IEntityList>& entities, double margin) {
    float3 min, max;
    part->GetBoundingBox(min, max);
    // The margin is applied to the searched part's box only; candidates' boxes are rounded without
    // it.
    const MillimetreBox search = rounded_millimetre_box(min, max, margin);
    visit(result, part, search, entities);
}
