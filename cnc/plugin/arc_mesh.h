#pragma once
// An arc drawn into the host model: a wall along each edge of the band the tool sweeps, from
// the top face down to a bottom that runs from the depth at the start to the end depth, the
// caps and faces between the edges, the plate's corners and an arrow showing the direction.
#include "cnc/model/path_interfaces.h"
#include "cnc/plugin/path_placement.h"

// Both edges flattened with 0.09 radian steps into n points: 4n + 7 vertices, 2 triangles and
// 4n - 2 quads, all edges outlined.
ComPtr<INMesh> MakeArcMesh(TWorksContext& ctx, IArcCNC& arc);
// Both flattened edges and the arrow's two base points (not its tip).
TPlateBounds ArcBounds(IArcCNC& arc);
void GenerateArcMesh(TWorksContext& ctx, IArcCNC& arc);
