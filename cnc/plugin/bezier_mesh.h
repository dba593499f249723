#pragma once
// A Bézier segment drawn into the host model: a wall along the tool's centre line, the tool's
// disc at the start and a half disc round the end of the band, the plate's corners; no arrow.
#include "cnc/model/path_interfaces.h"
#include "cnc/plugin/path_placement.h"

// Always 216 vertices, 74 triangles and 101 quads, all edges outlined.
ComPtr<INMesh> MakeBezierMesh(TWorksContext& ctx, IBezierCNC& curve);
// The centre line, the start circle and a full circle of the tool round the end.
TPlateBounds BezierBounds(IBezierCNC& curve);
void GenerateBezierMesh(TWorksContext& ctx, IBezierCNC& curve);
