/*
 * Copies a selection's entities into a list when the save object is built, so that restore can
 * clear the host selection and add them back in the same order. Every enumerator handed out shares
 * that list. Items are cast to IEntity only when read, and an item that does not answer IEntity
 * raises EIntfCastError.
 */
#include "base/tapi/save_selection.h"

#include "base/list.h"
#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"

namespace {
using EntityList = CInterfaceList<IInterface>;

class CSelectedEntityEnumerator : public CInterfacedObject, public virtual ISelectedEntityEnumerator {
public:
    explicit CSelectedEntityEnumerator(ComPtr<EntityList> entities) : _entities(std::move(entities)) {}

    ComPtr<IEntity> current() override { return as_interface<IEntity>(_entities->get_item(_current)); }
    // _current starts at -1, so the first moveNext moves to item 0; on an empty list it returns
    // false at once.
    bool moveNext() override { return ++_current < _entities->get_count(); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ISelectedEntityEnumerator>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<EntityList> _entities;
    int32_t _current = -1;
};

class CSaveSelection : public CInterfacedObject, public virtual ISaveSelection {
public:
    explicit CSaveSelection(ISelection* selection) : _selection(selection), _entities(make_object<EntityList>()) {
        auto list = ole_get(_selection, &ISelection::GetEntities);
        int32_t n = ole_get(list, &IEntityList::GetCount);
        // Items are read from the host now, once; a failing host call raises EOleSysError out of
        // the constructor.
        for (int32_t i = 0; i < n; ++i) _entities->add(query<IInterface>(ole_get(list, &IEntityList::GetItem, i)));
    }

    ComPtr<ISelectedEntityEnumerator> getEnumerator() override {
        return make_object<CSelectedEntityEnumerator>(_entities);
    }
    ComPtr<ISelection> selection() override { return _selection; }
    int32_t count() override { return _entities->get_count(); }
    ComPtr<IEntity> item(int32_t index) override { return as_interface<IEntity>(_entities->get_item(index)); }

    // Entities are added back one at a time, so a failure part-way leaves the selection holding
    // only those added so far.
    void restore() override {
        ole_call(_selection, &ISelection::Clear);
        for (int32_t i = 0; i < _entities->get_count(); ++i) ole_call(_selection, &ISelection::Add, item(i).get());
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ISaveSelection>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<ISelection> _selection;
    ComPtr<EntityList> _entities;
};
}  // namespace

ComPtr<ISaveSelection> SaveSelection(ISelection* selection) {
    if (!selection) throw EOleSysError(E_POINTER);
    return make_object<CSaveSelection>(selection);
}

// A nil project raises EOleSysError(E_POINTER) from ole_get, just as a nil selection does in the
// overload above.
ComPtr<ISaveSelection> SaveSelection(IProject* project) {
    return SaveSelection(ole_get(project, &IProject::GetSelection).get());
}
