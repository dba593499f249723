/*
 * Applies the mirror exchanges only while part_mirrored is set; otherwise each side and corner is
 * returned as given.
 */
#include "cnc/model/mirror_mapping.h"

#include "cnc/model/program_globals.h"

TSide side_for_mirror(TSide side) {
    if (!part_mirrored) return side;
    if (side == Side1) return Side3;
    if (side == Side3) return Side1;
    return side;
}

// Out-parameter form of the same mapping.
void side_for_mirror(TSide side, TSide& result) { result = side_for_mirror(side); }

TCorner corner_for_mirror(TCorner corner) {
    if (!part_mirrored) return corner;
    switch (corner) {
        case aLB: return aRB;
        case aRB: return aLB;
        case aRT: return aLT;
        case aLT: return aRT;
    }
    // A value outside the four corners comes back unchanged.
    return corner;
}

void corner_for_mirror(TCorner corner, TCorner& result) { result = corner_for_mirror(corner); }
