#pragma once
// Sides and corners of a work as they apply on a part that is mirrored in the host
// (part_mirrored): left and right exchange. Each mapping is its own inverse.
#include "cnc/model/model_enums.h"

// Side1 and Side3 exchange.
TSide side_for_mirror(TSide side);
void side_for_mirror(TSide side, TSide& result);
// aLB with aRB and aRT with aLT exchange.
TCorner corner_for_mirror(TCorner corner);
void corner_for_mirror(TCorner corner, TCorner& result);
