#pragma once
// A straight cut from its start to its end point.
#include "cnc/model/segment.h"

class CLine : public CSegment, public virtual ILineCNC {
public:
    explicit CLine(CCNC* owner, EntityId id = new_entity_id()) : CSegment(owner, std::move(id)) {}
    CLine(CCNC* owner, IEntityCNC* tmpl) : CSegment(owner, tmpl) { copy_face_values(tmpl); }
    // Copy ix >= 1 lies ix steps along tmpl's series.
    CLine(CCNC* owner, IEntityCNC* tmpl, int ix) : CSegment(owner, tmpl, ix) {
        copy_face_values(tmpl);
        shift_for_serie(tmpl, ix, {&_pointStartExp, &_pointEndExp});
    }

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ILineCNC>(this, iid, obj) || CSegment::get_interface(iid, obj);
    }
};
