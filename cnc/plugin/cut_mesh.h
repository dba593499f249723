#pragma once
// A straight cut drawn into the host model: the box of the band the tool sweeps, from the top
// face down to the cut's depth at its start and its end depth at its end, with the plate's
// corners and an arrow at the start showing the direction.
#include "cnc/model/path_interfaces.h"
#include "cnc/plugin/path_placement.h"

// 15 vertices, 2 triangles, 6 quads, all edges outlined. Yellow for a saw, magenta otherwise.
ComPtr<INMesh> MakeCutMesh(TWorksContext& ctx, ILineCNC& line);
// The band's corners and the arrow's two base points (not its tip).
TPlateBounds CutBounds(ILineCNC& line);
void GenerateCutMesh(TWorksContext& ctx, ILineCNC& line);
