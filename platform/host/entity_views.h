/*
 * Declares the objects through which plug-ins see one entity, each implementing one interface of
 * the type library. Property and link views hold the live entity and forward to it. Boxes,
 * materials, textures and contours hold copies of values. Lists and iterators hold the vectors
 * they were given at construction. Each class's get_interface answers its own interface and falls
 * back to CInterfacedObject.
 */
#pragma once
// The small objects that entities hand out: property tables of both views over the entity's one
// store, its links, boxes, lists and iterators of entities, its material and texture, and its
// contours. Lists and iterators are snapshots taken when they are asked for.
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/host_status.h"
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "platform/host/entity.h"

namespace host {

// Status-returning property table: GetValue delivers whatever the entity's property call gives for
// the key, and SetValue always reports S_OK.
class CPropertyList : public CInterfacedObject, public virtual IPropertyList {
public:
    explicit CPropertyList(ComPtr<CEntity> entity) : _entity(std::move(entity)) {}
    HRESULT GetValue(const std::string& key, std::string& value) override;
    HRESULT SetValue(const std::string& key, const std::string& value) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    // The entity is held, not copied, so every call reaches its current state.
    ComPtr<CEntity> _entity;
};

// The same table without statuses: values come back directly, and writes report nothing.
class CNProperties : public CInterfacedObject, public virtual INProperties {
public:
    explicit CNProperties(ComPtr<CEntity> entity) : _entity(std::move(entity)) {}
    std::string GetValue(const std::string& key) override { return _entity->property(key); }
    void SetValue(const std::string& key, const std::string& value) override { _entity->write_property(key, value); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    ComPtr<CEntity> _entity;
};

// GetLink returns whatever the entity's link call gives, and SetLink stores the host entity behind
// the given interface.
class CLinks : public CInterfacedObject, public virtual INLinks {
public:
    explicit CLinks(ComPtr<CEntity> entity) : _entity(std::move(entity)) {}
    ComPtr<INEntity> GetLink(const std::string& key) override;
    void SetLink(const std::string& key, INEntity* entity) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    ComPtr<CEntity> _entity;
};

class CBoundingBox : public CInterfacedObject, public virtual IBoundingBox {
public:
    // Copies the bounds; each size is computed per call as max minus min, so a box from 0.1 to 0.7
    // on x reports a size of 0.6.
    explicit CBoundingBox(const Bounds& bounds) : _b(bounds) {}
    HRESULT GetMinX(double& v) override { return deliver(v, _b.min.x); }
    HRESULT GetMinY(double& v) override { return deliver(v, _b.min.y); }
    HRESULT GetMinZ(double& v) override { return deliver(v, _b.min.z); }
    HRESULT GetMaxX(double& v) override { return deliver(v, _b.max.x); }
    HRESULT GetMaxY(double& v) override { return deliver(v, _b.max.y); }
    HRESULT GetMaxZ(double& v) override { return deliver(v, _b.max.z); }
    HRESULT GetSizeX(double& v) override { return deliver(v, _b.max.x - _b.min.x); }
    HRESULT GetSizeY(double& v) override { return deliver(v, _b.max.y - _b.min.y); }
    HRESULT GetSizeZ(double& v) override { return deliver(v, _b.max.z - _b.min.z); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    Bounds _b;
};

class CEntityList : public CInterfacedObject, public virtual IEntityList {
public:
    // The pointers are moved in once, so later changes to the project alter neither the count nor
    // the order.
    explicit CEntityList(std::vector<ComPtr<CEntity>> entities) : _entities(std::move(entities)) {}
    HRESULT GetCount(int32_t& count) override;
    HRESULT GetItem(int32_t index, ComPtr<IEntity>& entity) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    std::vector<ComPtr<CEntity>> _entities;
};

// Iterates a private copy of the items. The position starts at -1, so moveNext must be called
// before current gives an item; with 2 items, moveNext returns true, true, then false.
template <class T>
class CSnapshotIterator : public CInterfacedObject, public virtual IIterator<T> {
public:
    explicit CSnapshotIterator(std::vector<T> items) : _items(std::move(items)) {}
    // Returns itself rather than a new iterator, so enumerating it again continues from the
    // current position instead of restarting.
    ComPtr<IIterator<T>> getEnumerator() override { return ComPtr<IIterator<T>>(this); }
    T current() override {
        // Before the first moveNext, or after the end, a default-constructed T is returned instead
        // of indexing out of range.
        if (_current < 0 || _current >= static_cast<int>(_items.size())) return T{};
        return _items[static_cast<size_t>(_current)];
    }
    // Advances on every call, even past the end; current's range check covers those positions.
    bool moveNext() override { return ++_current < static_cast<int>(_items.size()); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return CInterfacedObject::answer<IIterator<T>>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    std::vector<T> _items;
    int _current = -1;
};

ComPtr<INEntityIterator> entity_iterator(const std::vector<ComPtr<CEntity>>& entities);

class CMaterial : public CInterfacedObject, public virtual IMaterial {
public:
    explicit CMaterial(std::string name) : _name(std::move(name)) {}
    HRESULT GetName(std::string& name) override { return deliver(name, _name); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    std::string _name;
};

class CMaterialPlacement : public CInterfacedObject, public virtual IMaterialPlacement {
public:
    // Holds its own copy of the material info, so the texture path and rotation stay as they were
    // when the placement was built.
    explicit CMaterialPlacement(MaterialInfo material) : _m(std::move(material)) {}
    HRESULT GetTextureFile(std::string& path) override { return deliver(path, _m.texture); }
    HRESULT GetRotation(float& rotation) override { return deliver(rotation, _m.rotation); }
    HRESULT GetMaterial(ComPtr<IMaterial>& material) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    MaterialInfo _m;
};

class CTexture : public CInterfacedObject, public virtual INTexture {
public:
    explicit CTexture(MaterialInfo material) : _m(std::move(material)) {}
    std::string GetName() override { return _m.name; }
    std::string GetFileName() override { return _m.texture; }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    MaterialInfo _m;
};

class CContour : public CInterfacedObject, public virtual INContour {
public:
    explicit CContour(Contour vertices) : _vertices(std::move(vertices)) {}
    int32_t GetVertexCount() override { return static_cast<int32_t>(_vertices.size()); }
    // An index out of range gives a zero vertex.
    void GetVertex(int32_t index, TContourVertex& vertex) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    Contour _vertices;
};

// Owns one CContour per contour, built in the constructor; every iterator from GetContours walks
// those same objects.
class CContourList : public CInterfacedObject, public virtual INContourList {
public:
    explicit CContourList(const std::vector<Contour>& contours);
    ComPtr<INContourIterator> GetContours() override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    std::vector<ComPtr<INContour>> _contours;
};

}  // namespace host
