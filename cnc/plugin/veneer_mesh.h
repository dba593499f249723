#pragma once
// An edge band drawn into the host model: a black zig-zag between the panel's faces along an
// edge that carries a veneer, the settings' gap outside the panel.
#include "cnc/plugin/works_mesh.h"

// Edge 0..3 (left, right, top, bottom) as drawn, after the swap of a mirrored panel.
ComPtr<INMesh> MakeVeneerMesh(TWorksContext& ctx, int edge);

// The plate's own length, width and thickness (never exchanged), the gap, the mirroring.
TMeshPlacement veneer_placement(const float3& plate, double gap, bool mirrored, int edge);

// The band of a stored edge, drawn on the edge the mirrored view puts it on.
void GenerateVeneersMesh(TWorksContext& ctx, int edge);
