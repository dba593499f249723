#pragma once
// The zig-zag mark drawn along a veneered edge of a panel, and the side under which a stored
// veneer side is drawn. Sides: 0 left, 1 right, 2 top, 3 bottom.
#include <vector>

#include "base/vector_types.h"

// The side under which the editor's view draws a veneer stored for `side`, after the plate's
// quarter turn in the machine (current_program) and then the part's mirroring (part_mirrored).
// Other values come back unchanged.
int veneer_edge_for_editor_view(int side);

// The side for the works drawn into the host model: left and right swap on a mirrored part.
int veneer_edge_for_view(int side);

// More zig-zag strokes than this give the straight stroke instead.
inline constexpr int max_veneer_strokes = 100000;

// The mark of one edge (metres), `gap` millimetres outside the plate of `size` millimetres
// (length, width, thickness): strokes of the thickness's length rising and falling between
// heights 0 and the thickness; one straight stroke when the edge is not longer than that, when
// the thickness is not a positive length, or when the strokes would be too many. A side
// outside 0..3 gives no points.
std::vector<float3> veneer_edge_polyline(int side, const float3& size, double gap);
