/*
 * A helper point copies the template's point expression, and series copies then shift it;
 * interface queries try IHelperCNC before the work's.
 */
#include "cnc/model/helper_point.h"

#include "base/tapi/interface_cast.h"
#include "cnc/model/serie_position.h"

CHelper::CHelper(CCNC* owner, IEntityCNC* tmpl) : TLeaf(owner, tmpl) {
    _point_expression = as_interface<IHelperCNC>(tmpl)->get_point_expression();
}

CHelper::CHelper(CCNC* owner, IEntityCNC* tmpl, int ix) : TLeaf(owner, tmpl, ix) {
    _point_expression = as_interface<IHelperCNC>(tmpl)->get_point_expression();
    // _side is already copied by TLeaf's constructor; copy 0 keeps tmpl's point.
    if (ix >= 1) _point_expression = serie_point3d_exp(_point_expression, tmpl->get_serie(), _side, ix);
}

bool CHelper::get_interface(const GUID& iid, void** obj) {
    return answer<IHelperCNC>(this, iid, obj) || TLeaf::get_interface(iid, obj);
}

