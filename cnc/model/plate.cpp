/*
 * Implements the board element: the template constructor copies each board field from the
 * template's IPlateCNC, and set_dimensions rounds each size to the precision read at call time
 * before assigning it.
 */
#include "cnc/model/plate.h"

#include <algorithm>
#include <cmath>

#include "base/tapi/interface_cast.h"
#include "cnc/model/plate_precision.h"

namespace {

// Halves away from zero.
double round_to_decimals(double value, int decimals) {
    // Negative decimals round to whole units; for example, at 0 decimals 2.5 gives 3 and -2.5
    // gives -3.
    const double factor = std::pow(10.0, std::clamp(decimals, 0, 15));
    return std::round(value * factor) / factor;
}

}  // namespace

CPlate::CPlate(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) {
    auto plate = as_interface<IPlateCNC>(tmpl);
    _dimensions = plate->get_dimensions();
    _offset = plate->get_offset();
    _trvkPart = plate->get_trvkPart();
    _dimReverse = plate->get_dimReverse();
    _rotateInCnc = plate->get_rotateInCnc();
    _show_part_works = plate->get_show_part_works();
    _show_part_axis = plate->get_show_part_axis();
}

bool CPlate::get_interface(const GUID& iid, void** obj) {
    // The board's own interface is answered before the element interfaces of CEntity.
    return answer<IPlateCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
}

void CPlate::set_dimensions(const float3& size) {
    const int decimals = input_plate_precision();
    float3 rounded(round_to_decimals(size.x, decimals), round_to_decimals(size.y, decimals),
                   round_to_decimals(size.z, decimals));
    assign(_dimensions, rounded);
}

void CPlate::set_offset(const float3& offset) { assign(_offset, offset); }
