#pragma once
// The group of the board's outline: a segment that holds the outline's segments. With one
// outline its members share its tool, width, compensation and insert speed.
#include "cnc/model/segment.h"

class COutlineGroup : public CSegment, public virtual IOutlineGroupCNC, public virtual IGroupCNC {
public:
    explicit COutlineGroup(CCNC* owner, EntityId id = new_entity_id()) : CSegment(owner, std::move(id)) {}
    // Takes tmpl's one-outline flag and its stored tool (not looked up in the table).
    COutlineGroup(CCNC* owner, IEntityCNC* tmpl);
    COutlineGroup(CCNC* owner, IEntityCNC* tmpl, int ix) : CSegment(owner, tmpl, ix) {}

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    // IOutlineGroupCNC
    bool get_oneOutline() override { return _oneOutline; }
    void set_oneOutline(bool value) override { assign(_oneOutline, value); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IOutlineGroupCNC, IGroupCNC>(this, iid, obj) || CSegment::get_interface(iid, obj);
    }
    // Its points are not cut.
    bool point_errors_count() override { return false; }
    // Only members of one outline use the group's tool.
    bool refers_to_tool() override { return _oneOutline; }

private:
    bool _oneOutline = false;
};
