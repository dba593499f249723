#include "platform/host/selection.h"

#include <algorithm>

#include "base/tapi/host_status.h"
#include "platform/host/entity_views.h"
#include "platform/host/project.h"

namespace host {

namespace {
bool holds(const CEntity* ancestor, const CEntity* entity) {
    for (const CEntity* e = entity; e; e = e->parent())
        if (e == ancestor) return true;
    return false;
}
}  // namespace

bool CSelection::get_interface(const GUID& iid, void** obj) {
    return answer<ISelection, INSelection>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

void CSelection::set(std::vector<ComPtr<CEntity>> entities) {
    _entities.clear();
    for (auto& e : entities)
        if (e && !contains(e.get())) _entities.push_back(std::move(e));
}

void CSelection::forget(const CEntity* entity) {
    std::erase_if(_entities, [&](const ComPtr<CEntity>& e) { return holds(entity, e.get()); });
}

bool CSelection::contains(const CEntity* entity) const {
    return std::any_of(_entities.begin(), _entities.end(), [&](const ComPtr<CEntity>& e) { return e.get() == entity; });
}

void CSelection::log_change() {
    if (!_project) return;
    std::string uids;
    for (const auto& e : _entities) uids += (uids.empty() ? "" : " ") + e->uid_text();
    _project->log().add(CallKind::selection, "", uids.empty() ? "(none)" : uids);
}

HRESULT CSelection::GetEntities(ComPtr<IEntityList>& entities) {
    return deliver(entities, make_object<CEntityList>(_entities));
}

HRESULT CSelection::Clear() {
    _entities.clear();
    log_change();
    return S_OK;
}

HRESULT CSelection::Add(IEntity* entity) {
    CEntity* e = host_entity_of(entity);
    if (!e || !_project || e->project() != _project || e->is_deleted()) return E_INVALIDARG;
    if (!contains(e)) _entities.emplace_back(e);
    log_change();
    return S_OK;
}

HRESULT CSelection::Refresh() { return S_OK; }

ComPtr<INEntityIterator> CSelection::GetEntities() { return entity_iterator(_entities); }

ComPtr<INEntity> CSelection::GetItem(int32_t index) {
    if (index < 0 || index >= GetCount()) return {};
    return _entities[static_cast<size_t>(index)].get();
}

}  // namespace host
