#pragma once
// A path: a segment whose members are chained segments. Each member starts where the one
// before it ends and shares the path's tool, width, compensation and corner.
#include "cnc/model/segment.h"

class CSetupGroup : public CSegment, public virtual ISetupGroupCNC {
public:
    explicit CSetupGroup(CCNC* owner, EntityId id = new_entity_id()) : CSegment(owner, std::move(id)) {}
    // Also makes a path of an outline group (clone_as_setup_group).
    CSetupGroup(CCNC* owner, IEntityCNC* tmpl) : CSegment(owner, tmpl) {}
    // Copy ix >= 1 is moved ix steps along tmpl's series by its offset.
    CSetupGroup(CCNC* owner, IEntityCNC* tmpl, int ix);

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    // A path has no depth of its own: its members have (not an error).
    double get_depth() override;

    // Every change of the members or their order makes the path forget what it remembered.
    int add(const ComPtr<IInterface>& element) override;
    bool remove(const ComPtr<IInterface>& element) override;
    bool replace(const ComPtr<IInterface>& old_element, const ComPtr<IInterface>& new_element) override;
    void set_indexOf(const ComPtr<IEntityCNC>& item, int value) override;
    int append_child(CEntity& child) override;

    // ISetupGroupCNC
    int get_Last_item_pathSegment() override;
    // The same as a read-only property.
    int Last_item_pathSegment() { return get_Last_item_pathSegment(); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ISetupGroupCNC>(this, iid, obj) || CSegment::get_interface(iid, obj);
    }
    PathMemory* path_memory() override { return &_memory; }

private:
    PathMemory _memory;
};
