#pragma once
// The project's selection: entities in selection order, seen through both views, with a set of
// its members so that a test for one costs the same in a selection of any size. Changes made
// through the interfaces are logged, each as what it changed; the host's own commands change it
// through set().
#include <unordered_set>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "platform/host/entity.h"

namespace host {

class CSelection : public CInterfacedObject, public virtual ISelection, public virtual INSelection {
public:
    explicit CSelection(CProject* project) : _project(project) {}

    const std::vector<ComPtr<CEntity>>& entities() const { return _entities; }
    void set(std::vector<ComPtr<CEntity>> entities);
    // Drops the entity and everything it holds (it was deleted).
    void forget(const CEntity* entity);
    bool contains(const CEntity* entity) const { return _members.count(entity) > 0; }

    // ISelection
    HRESULT GetEntities(ComPtr<IEntityList>& entities) override;
    HRESULT Clear() override;
    HRESULT Add(IEntity* entity) override;
    HRESULT Refresh() override;
    // INSelection
    ComPtr<INEntityIterator> GetEntities() override;
    int32_t GetCount() override { return static_cast<int32_t>(_entities.size()); }
    ComPtr<INEntity> GetItem(int32_t index) override;

    void detach() { _project = nullptr; }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    void log_change(std::string subject, std::string detail);

    CProject* _project;  // weak
    std::vector<ComPtr<CEntity>> _entities;
    std::unordered_set<const CEntity*> _members;
};

}  // namespace host
