/*
 * Holds the project's selection as an ordered vector of entity references plus a pointer set of
 * the same entities, and each change updates both so that order and membership agree. set() and
 * forget() serve the host's own code and log nothing; Clear() and Add() arrive through ISelection
 * and write a selection entry to the log while a project is attached.
 */
#include "platform/host/selection.h"

#include <algorithm>

#include "base/tapi/host_status.h"
#include "platform/host/entity_views.h"
#include "platform/host/project.h"

namespace host {

namespace {
// The selected entities among the entity and everything it holds.
void selected_in(const CEntity& entity, const std::unordered_set<const CEntity*>& members,
                 std::unordered_set<const CEntity*>& found) {
    // Depth first: the entity itself, then each child's subtree, gathering whatever the member set
    // holds.
    if (members.count(&entity)) found.insert(&entity);
    for (const auto& child : entity.children()) selected_in(*child, members, found);
}
}  // namespace

bool CSelection::get_interface(const GUID& iid, void** obj) {
    return answer<ISelection, INSelection>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

void CSelection::set(std::vector<ComPtr<CEntity>> entities) {
    _entities.clear();
    _members.clear();
    for (auto& e : entities)
        if (e && _members.insert(e.get()).second) _entities.push_back(std::move(e));
}

void CSelection::forget(const CEntity* entity) {
    if (_members.empty() || !entity) return;
    std::unordered_set<const CEntity*> gone;
    selected_in(*entity, _members, gone);
    if (gone.empty()) return;
    // One pass over the vector keeps the remaining entities in selection order; the set is pruned
    // afterwards from the same collection.
    std::erase_if(_entities, [&](const ComPtr<CEntity>& e) { return gone.count(e.get()) > 0; });
    for (const CEntity* e : gone) _members.erase(e);
}

void CSelection::log_change(std::string subject, std::string detail) {
    if (_project) _project->log().add(CallKind::selection, std::move(subject), std::move(detail));
}

HRESULT CSelection::GetEntities(ComPtr<IEntityList>& entities) {
    return deliver(entities, make_object<CEntityList>(_entities));
}

HRESULT CSelection::Clear() {
    _entities.clear();
    _members.clear();
    log_change("", "clear");
    return S_OK;
}

HRESULT CSelection::Add(IEntity* entity) {
    CEntity* e = host_entity_of(entity);
    if (!e || !_project || e->project() != _project || e->is_deleted()) return E_INVALIDARG;
    if (_members.insert(e).second) _entities.emplace_back(e);
    log_change(e->uid_text(), "add");
    return S_OK;
}

HRESULT CSelection::Refresh() { return S_OK; }

ComPtr<INEntityIterator> CSelection::GetEntities() { return entity_iterator(_entities); }

ComPtr<INEntity> CSelection::GetItem(int32_t index) {
    if (index < 0 || index >= GetCount()) return {};
    return _entities[static_cast<size_t>(index)].get();
}

}  // namespace host
