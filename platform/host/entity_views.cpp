/*
 * Implements the view objects an entity hands out. Property and link views forward every read and
 * write to the entity they hold, so they always see its current state. Entity lists, entity
 * iterators and contour lists copy what they are given when they are built. Each class answers a
 * query for its own interface first and otherwise defers to CInterfacedObject.
 */
#include "platform/host/entity_views.h"

#include "base/tapi/host_status.h"

namespace host {

HRESULT CPropertyList::GetValue(const std::string& key, std::string& value) {
    return deliver(value, _entity->property(key));
}

HRESULT CPropertyList::SetValue(const std::string& key, const std::string& value) {
    _entity->write_property(key, value);
    return S_OK;
}

bool CPropertyList::get_interface(const GUID& iid, void** obj) {
    return answer<IPropertyList>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

bool CNProperties::get_interface(const GUID& iid, void** obj) {
    return answer<INProperties>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

ComPtr<INEntity> CLinks::GetLink(const std::string& key) { return _entity->link(key); }

// The incoming interface is turned back into the host's own entity before it is stored under the
// key.
void CLinks::SetLink(const std::string& key, INEntity* entity) { _entity->write_link(key, host_entity_of(entity)); }

bool CLinks::get_interface(const GUID& iid, void** obj) {
    return answer<INLinks>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

bool CBoundingBox::get_interface(const GUID& iid, void** obj) {
    return answer<IBoundingBox>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

HRESULT CEntityList::GetCount(int32_t& count) { return deliver(count, static_cast<int32_t>(_entities.size())); }

// Indexes outside 0..count-1 get E_INVALIDARG and leave entity untouched; for a list of 3, both -1
// and 3 fail.
HRESULT CEntityList::GetItem(int32_t index, ComPtr<IEntity>& entity) {
    if (index < 0 || index >= static_cast<int32_t>(_entities.size())) return E_INVALIDARG;
    entity = _entities[static_cast<size_t>(index)].get();
    return S_OK;
}

bool CEntityList::get_interface(const GUID& iid, void** obj) {
    return answer<IEntityList>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

// Each CEntity is converted to its INEntity interface into a new vector, so entities added or
// removed later do not show in the iterator.
ComPtr<INEntityIterator> entity_iterator(const std::vector<ComPtr<CEntity>>& entities) {
    std::vector<ComPtr<INEntity>> items;
    items.reserve(entities.size());
    for (const auto& e : entities) items.emplace_back(e.get());
    return make_object<CSnapshotIterator<ComPtr<INEntity>>>(std::move(items));
}

bool CMaterial::get_interface(const GUID& iid, void** obj) {
    return answer<IMaterial>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

HRESULT CMaterialPlacement::GetMaterial(ComPtr<IMaterial>& material) {
    // Builds a new CMaterial on each call, and it carries only the placement's material name.
    return deliver(material, make_object<CMaterial>(_m.name));
}

bool CMaterialPlacement::get_interface(const GUID& iid, void** obj) {
    return answer<IMaterialPlacement>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

bool CTexture::get_interface(const GUID& iid, void** obj) {
    return answer<INTexture>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

void CContour::GetVertex(int32_t index, TContourVertex& vertex) {
    if (index < 0 || index >= static_cast<int32_t>(_vertices.size())) {
        vertex = TContourVertex{};
        return;
    }
    vertex = _vertices[static_cast<size_t>(index)];
}

bool CContour::get_interface(const GUID& iid, void** obj) {
    return answer<INContour>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

// Wraps each contour in its own CContour once, at construction, and copies its vertices into it.
CContourList::CContourList(const std::vector<Contour>& contours) {
    for (const auto& c : contours) _contours.emplace_back(make_object<CContour>(c));
}

// Each call gets a fresh iterator over the same CContour objects, positioned before the first one,
// so separate walks do not disturb each other.
ComPtr<INContourIterator> CContourList::GetContours() {
    return make_object<CSnapshotIterator<ComPtr<INContour>>>(_contours);
}

bool CContourList::get_interface(const GUID& iid, void** obj) {
    return answer<INContourList>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

}  // namespace host
