#pragma once
// A drilling: a work at one point of its face, with a diameter and an immersion speed.
#include <string>

#include "cnc/model/leaf.h"

class CDrill : public TLeaf, public virtual IDrillCNC {
public:
    explicit CDrill(CCNC* owner, EntityId id = new_entity_id()) : TLeaf(owner, std::move(id)) {}
    CDrill(CCNC* owner, IEntityCNC* tmpl);
    // Copy ix >= 1 lies ix steps along tmpl's series.
    CDrill(CCNC* owner, IEntityCNC* tmpl, int ix);

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    // IDrillCNC
    TSpeedImmersion get_speed_immersion() override { return _speed_immersion; }
    TPoint3DExp get_point_expression() override { return _point_expression; }
    // Relative to the element's total offset.
    float3 get_point() override { return evaluate(_point_expression); }
    float3 get_origin_point() override { return origin_of(get_point()); }
    float3 get_total_point() override { return get_total_offset() + get_point(); }
    std::string get_diameter_expression() override { return _diameter_expression; }
    // The expression "_TOOL_DIMENSION_" (exactly) is the size of the work's tool.
    double get_diameter() override;
    void set_speed_immersion(TSpeedImmersion value) override { assign(_speed_immersion, value); }
    void set_point_expression(const TPoint3DExp& point) override { assign(_point_expression, point); }
    void set_diameter_expression(const std::string& expression) override { assign(_diameter_expression, expression); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    void copy_drill_values(IEntityCNC* tmpl);

    TSpeedImmersion _speed_immersion = si0;
    TPoint3DExp _point_expression;
    std::string _diameter_expression;
};
