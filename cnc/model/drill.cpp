/*
 * Builds drillings, including series copies from a template drilling, and evaluates the diameter,
 * which may stand for the work's tool size.
 */
#include "cnc/model/drill.h"

#include <cmath>

#include "base/tapi/interface_cast.h"
#include "cnc/model/serie_position.h"
#include "cnc/model/work_tool.h"

CDrill::CDrill(CCNC* owner, IEntityCNC* tmpl) : TLeaf(owner, tmpl) { copy_drill_values(tmpl); }

CDrill::CDrill(CCNC* owner, IEntityCNC* tmpl, int ix) : TLeaf(owner, tmpl, ix) {
    copy_drill_values(tmpl);
    // Copy 0 keeps the template's point; later copies shift the point expression along the series
    // for the drill's side.
    if (ix >= 1) _point_expression = serie_point3d_exp(_point_expression, tmpl->get_serie(), _side, ix);
}

void CDrill::copy_drill_values(IEntityCNC* tmpl) {
    auto drill = as_interface<IDrillCNC>(tmpl);
    _speed_immersion = drill->get_speed_immersion();
    _diameter_expression = drill->get_diameter_expression();
    _point_expression = drill->get_point_expression();
}

bool CDrill::get_interface(const GUID& iid, void** obj) {
    return answer<IDrillCNC>(this, iid, obj) || TLeaf::get_interface(iid, obj);
}


double CDrill::get_diameter() {
    if (_diameter_expression != "_TOOL_DIMENSION_") return evaluate(_diameter_expression);
    double size = assign_tool_dimension(get_tool().tool_dimension);
    // A tool without a usable dimension yields NaN, which is raised as an error instead of being
    // returned.
    if (std::isnan(size)) raise_error();
    return size;
}
