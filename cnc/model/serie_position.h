#pragma once
// Where the copies of a series lie: the position expressions of copy i are the template's with
// i steps along the series direction appended as text, evaluated later like any expression.
#include "cnc/model/entity_interfaces.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/model_enums.h"
#include "cnc/model/serie.h"

// Copy i (1 for the second piece) of point on the face side: on the front and back faces x
// takes the cosine and y the sine term; on the faces along X (Side2, Side4) only x moves, on
// the faces along Y (Side1, Side3) only y, by the cosine term. The length plays no part.
TPoint2DExp serie_point2d_exp(const TPoint2DExp& point, const TSerie& serie, TSide side, int i);
// As serie_point2d_exp for x and y; z stays.
TPoint3DExp serie_point3d_exp(const TPoint3DExp& point, const TSerie& serie, TSide side, int i);
// The offset of series copy ix of tmpl (a group or path): tmpl's offset moved ix steps along
// tmpl's series as on the front face; ix < 1 keeps it.
TPoint3DExp serie_offset_exp(IEntityCNC& tmpl, int ix);
