#pragma once
// An arc from its start about its centre by a swept angle (degrees, counter-clockwise
// positive). Its end is computed, never stored: a path member after an arc starts at that end.
#include <string>

#include "cnc/model/segment.h"

class CArc : public CSegment, public virtual IArcCNC {
public:
    explicit CArc(CCNC* owner, EntityId id = new_entity_id()) : CSegment(owner, std::move(id)) {}
    CArc(CCNC* owner, IEntityCNC* tmpl);
    // Copy ix >= 1 lies ix steps along tmpl's series.
    CArc(CCNC* owner, IEntityCNC* tmpl, int ix);

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    // ISegmentCNC: the computed end, as texts with at most two decimals.
    TPoint2DExp get_pointEndExp() override;
    float2 get_pointEnd() override;

    // IArcCNC
    TPoint2DExp get_pointCenterExp() override { return _pointCenterExp; }
    // A NaN here is no error of the arc's own (check_errors tests it).
    float2 get_pointCenter() override;
    float2 get_origin_pointCenter() override { return origin_of(get_pointCenter()); }
    float2 get_total_pointCenter() override { return total_of(get_pointCenter()); }
    std::string get_angleExp() override { return _angleExp; }
    double get_angle() override { return evaluate(_angleExp); }
    // Measured from a right-bottom or left-top corner the arc turns the other way.
    double get_workingAngle() override;
    double get_total_angle() override { return get_angle(); }
    std::string get_radiusExp() override;
    double get_radius() override;
    // Both move the start of the next member of a path to the new end.
    void set_pointCenterExp(const TPoint2DExp& point) override;
    void set_angleExp(const std::string& expression) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;
    bool end_follows_start() override { return true; }
    float2 end_after(const float2& start) override;

private:
    void copy_arc_values(IEntityCNC* tmpl);
    template <class T>
    void assign_turn(T& field, const T& value);

    TPoint2DExp _pointCenterExp;
    std::string _angleExp;
};
