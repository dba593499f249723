/*
 * Constructs Bezier cuts from a template, copying face values and then both control points. A
 * series copy also shifts the start, end, P2 and P3 by its step.
 */
#include "cnc/model/bezier.h"

#include "base/tapi/interface_cast.h"

CBezier::CBezier(CCNC* owner, IEntityCNC* tmpl) : CSegment(owner, tmpl) {
    copy_face_values(tmpl);
    copy_control_points(tmpl);
}

CBezier::CBezier(CCNC* owner, IEntityCNC* tmpl, int ix) : CSegment(owner, tmpl, ix) {
    copy_face_values(tmpl);
    copy_control_points(tmpl);
    shift_for_serie(tmpl, ix, {&_pointStartExp, &_pointEndExp, &_P2Exp, &_P3Exp});
}

void CBezier::copy_control_points(IEntityCNC* tmpl) {
    auto bezier = as_interface<IBezierCNC>(tmpl);
    _P2Exp = bezier->get_P2Exp();
    _P3Exp = bezier->get_P3Exp();
}
