#pragma once
// A plain group: gathers any elements and moves them together by its offset.
#include "cnc/model/entity.h"

class CGroup : public CEntity, public virtual IGroupCNC {
public:
    explicit CGroup(CCNC* owner, EntityId id = new_entity_id()) : CEntity(owner, std::move(id)) {}
    CGroup(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) {}
    // Copy ix >= 1 is moved ix steps along tmpl's series by its offset.
    CGroup(CCNC* owner, IEntityCNC* tmpl, int ix);

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IGroupCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
    }
};
