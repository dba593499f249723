#pragma once
// The points of a program's dimensions, in millimetres from the board's origin, for the 3-D
// view and the DXF writer alike: the point of an element for a contact, the point a tie stands
// for, and the four points of a drawn dimension. They read the model and the shared plate size
// (L, W, T) and mirror flag only.
#include "base/vector_types.h"
#include "cnc/model/dimension_contact.h"
#include "cnc/model/dimension_interfaces.h"
#include "cnc/model/model_enums.h"

// A and B: the ends of the dimension line; CA and CB: the measured points the extension lines
// run to (for a board edge, the nearest point of that edge).
struct TDimensionPoints {
    float3 A, B, CA, CB;
};

// The point of a drilling at p with diameter d and depth D, seen from the side it is drilled
// in: its centre for dc_drill, else the start or end of its extent across the measured axis
// (x for a horizontal dimension, y for a vertical one). x and y; NaN for other contacts.
float2 drilling_contact_point(TSide side, const float2& p, double d, double D, TDimensionContact contact,
                              bool horizontal);

// The point of a drilling, helper point, line, arc, Bezier curve or the board (asked in this
// order) for the contact, at the height T. A kind and contact without a point give NaN.
float3 contact_point(IInterface* entity, TDimensionContact contact, bool horizontal);

// The contact point of a bound tie, the stored point of a free one; a point that is not finite
// (an element whose position cannot be evaluated, an identity that was never bound) becomes
// (0, 0, 0), so the dimension measures from the origin.
float3 tie_point(IDimensionTieCNC& tie, bool horizontal);

TDimensionPoints dimension_points(IDimensionCNC& dimension);
