#pragma once
// The CNC axes of a panel drawn into the host model: a red line along the panel's length,
// 200 mm longer than the panel, and an orange tetrahedron at the CNC origin, the panel's
// thickness on each edge.
#include "cnc/plugin/works_mesh.h"

inline constexpr double axis_overhang = 200;  // millimetres

enum class TAxisMark { axis_line, origin_marker };

// A unit line along z (two vertices, one outline).
ComPtr<INMesh> MakeAxisLineMesh(TWorksContext& ctx);
// The unit tetrahedron at the origin, all edges outlined.
ComPtr<INMesh> MakeOriginMarkerMesh(TWorksContext& ctx);

TMeshPlacement axis_placement(const TPartFrame& frame, TAxisMark mark);

// One mark in its own error scope.
void GenerateAxcesMesh(TWorksContext& ctx, TAxisMark mark);
