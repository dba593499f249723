#pragma once
// A cubic Bezier cut from its start to its end point with the control points P2 and P3.
#include "cnc/model/segment.h"

class CBezier : public CSegment, public virtual IBezierCNC {
public:
    explicit CBezier(CCNC* owner, EntityId id = new_entity_id()) : CSegment(owner, std::move(id)) {}
    CBezier(CCNC* owner, IEntityCNC* tmpl);
    // Copy ix >= 1 lies ix steps along tmpl's series.
    CBezier(CCNC* owner, IEntityCNC* tmpl, int ix);

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    // IBezierCNC
    TPoint2DExp get_P2Exp() override { return _P2Exp; }
    float2 get_P2() override { return evaluate(_P2Exp); }
    float2 get_origin_P2() override { return origin_of(get_P2()); }
    float2 get_total_P2() override { return total_of(get_P2()); }
    TPoint2DExp get_P3Exp() override { return _P3Exp; }
    float2 get_P3() override { return evaluate(_P3Exp); }
    float2 get_origin_P3() override { return origin_of(get_P3()); }
    float2 get_total_P3() override { return total_of(get_P3()); }
    // The control points move no neighbour.
    void set_P2Exp(const TPoint2DExp& point) override { assign(_P2Exp, point); }
    void set_P3Exp(const TPoint2DExp& point) override { assign(_P3Exp, point); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IBezierCNC>(this, iid, obj) || CSegment::get_interface(iid, obj);
    }

private:
    void copy_control_points(IEntityCNC* tmpl);

    TPoint2DExp _P2Exp;
    TPoint2DExp _P3Exp;
};
