/*
 * Builds the positions of series copies as expression text. step_term renders i steps, for example
 * "+ (cos(A)*(D)*i)". serie_point2d_exp appends that step to the coordinates the face moves,
 * serie_point3d_exp keeps z, and serie_offset_exp moves a template's offset as on the front face.
 */
#include "cnc/model/serie_position.h"

#include "platform/runtime/float_text.h"

namespace {

// "+ (cos(A)*(D)*i)"
std::string step_term(const char* function, const TSerie& serie, int i) {
    // The distance is bracketed so that an expression with operators stays one factor: distanceExp
    // "a+b" with i 2 gives cos(A)*(a+b)*2 and not cos(A)*a+b*2.
    return std::string("+ (") + function + "(" + serie.angleExp + ")*(" + serie.distanceExp + ")*" + rt::int_to_str(i) +
           ")";
}

}  // namespace

TPoint2DExp serie_point2d_exp(const TPoint2DExp& point, const TSerie& serie, TSide side, int i) {
    TPoint2DExp result = point;
    switch (side) {
        case Side0:
        case Side5:
            result.x += step_term("cos", serie, i);
            result.y += step_term("sin", serie, i);
            break;
        case Side2:
        case Side4:
            result.x += step_term("cos", serie, i);
            break;
        case Side1:
        case Side3:
            result.y += step_term("cos", serie, i);
            break;
    }
    return result;
}

TPoint3DExp serie_point3d_exp(const TPoint3DExp& point, const TSerie& serie, TSide side, int i) {
    TPoint2DExp xy = serie_point2d_exp(static_cast<TPoint2DExp>(point), serie, side, i);
    return {xy.x, xy.y, point.z};
}

TPoint3DExp serie_offset_exp(IEntityCNC& tmpl, int ix) {
    // Copy 0 and any lower index keep the template's own offset.
    if (ix < 1) return tmpl.get_offset_exp();
    return serie_point3d_exp(tmpl.get_offset_exp(), tmpl.get_serie(), Side0, ix);
}
