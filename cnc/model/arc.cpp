/*
 * Builds arcs by copying face values and the centre and angle expressions from a template; series
 * copies also shift the start, end and centre. Inside a path the path gives the end; otherwise the
 * end is the start rotated about the centre by the angle in radians. Changing the centre or angle
 * inside a path runs in an update scope and passes the new end on.
 */
#include "cnc/model/arc.h"

#include <cmath>

#include "base/curve_flattening.h"
#include "base/tapi/interface_cast.h"
#include "cnc/model/number_texts.h"
#include "platform/runtime/float_text.h"

namespace {
// Equals pi/180, so 90 degrees becomes about 1.5708 radians.
constexpr double degrees_to_radians = 0.017453292519943295;
}

CArc::CArc(CCNC* owner, IEntityCNC* tmpl) : CSegment(owner, tmpl) {
    copy_face_values(tmpl);
    copy_arc_values(tmpl);
}

CArc::CArc(CCNC* owner, IEntityCNC* tmpl, int ix) : CSegment(owner, tmpl, ix) {
    copy_face_values(tmpl);
    copy_arc_values(tmpl);
    shift_for_serie(tmpl, ix, {&_pointStartExp, &_pointEndExp, &_pointCenterExp});
}

void CArc::copy_arc_values(IEntityCNC* tmpl) {
    auto arc = as_interface<IArcCNC>(tmpl);
    _pointCenterExp = arc->get_pointCenterExp();
    _angleExp = arc->get_angleExp();
}

bool CArc::get_interface(const GUID& iid, void** obj) {
    return answer<IArcCNC>(this, iid, obj) || CSegment::get_interface(iid, obj);
}

float2 CArc::end_after(const float2& start) {
    return rotate_point(get_pointCenter(), start, get_angle() * degrees_to_radians);
}

TPoint2DExp CArc::get_pointEndExp() { return float2_to_point2d_exp(get_pointEnd()); }

float2 CArc::get_pointEnd() {
    // path_of fills position when the arc belongs to a path; outside one the rotation below gives
    // the end.
    int position = -1;
    if (CEntity* path = path_of(position)) return arc_end(*path, position);
    return end_after(get_pointStart());
}

float2 CArc::get_pointCenter() { return value_of(_pointCenterExp); }

double CArc::get_workingAngle() {
    TCorner corner = get_workingCorner();
    double angle = get_angle();
    // For example, an angle of 90 on a right-bottom or left-top corner gives -90.
    return corner == aRB || corner == aLT ? -angle : angle;
}

double CArc::get_radius() {
    float2 d = get_pointStart() - get_pointCenter();
    // The radius is the distance from start to centre; start (10,0) and centre (0,0) give 10.
    return std::hypot(d.x, d.y);
}

std::string CArc::get_radiusExp() { return rt::float_to_str(get_radius()); }

// The end moves with the centre and the angle: the next member of a path starts there.
template <class T>
void CArc::assign_turn(T& field, const T& value) {
    // An unchanged value returns at once, with no update and no notification.
    if (field == value) return;
    // Outside a path no member follows the arc's end.
    if (!_parent) return assign(field, value);
    // The field is set, the path is marked changed and the new end passed on, all inside one
    // update scope, before listeners are told.
    UpdateScope update(get_owner().get());
    field = value;
    path_changed();
    pass_end_on();
    notify_changed();
}

void CArc::set_pointCenterExp(const TPoint2DExp& point) { assign_turn(_pointCenterExp, point); }

void CArc::set_angleExp(const std::string& expression) { assign_turn(_angleExp, expression); }
