#pragma once
// A helper point: a reference point on a face for other works and for dimensions. It carries
// no tool of the table.
#include "cnc/model/leaf.h"

class CHelper : public TLeaf, public virtual IHelperCNC {
public:
    explicit CHelper(CCNC* owner, EntityId id = new_entity_id()) : TLeaf(owner, std::move(id)) {}
    CHelper(CCNC* owner, IEntityCNC* tmpl);
    // Copy ix >= 1 lies ix steps along tmpl's series.
    CHelper(CCNC* owner, IEntityCNC* tmpl, int ix);

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    // IHelperCNC
    TPoint3DExp get_point_expression() override { return _point_expression; }
    // Relative to the element's total offset.
    float3 get_point() override { return evaluate(_point_expression); }
    float3 get_origin_point() override { return origin_of(get_point()); }
    float3 get_total_point() override { return get_total_offset() + get_point(); }
    void set_point_expression(const TPoint3DExp& point) override { assign(_point_expression, point); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;
    bool refers_to_tool() override { return false; }

private:
    TPoint3DExp _point_expression;
};
