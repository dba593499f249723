#pragma once
// A drilling drawn into the host model: a unit cylinder (radius 1, height 1 along z) turned onto
// the drilling's face, sized to its diameter and signed depth and placed on its point.
#include "cnc/model/work_interfaces.h"
#include "cnc/plugin/works_mesh.h"

// 34 vertices, 33 triangles, 16 quads: the rim edges and the axis are outlined.
ComPtr<INMesh> MakeDrillMesh(TWorksContext& ctx);

// The placement of a drilling with origin point p, diameter d and signed depth h (millimetres)
// on the given face.
TMeshPlacement drill_placement(const TPartFrame& frame, TSide side, const float3& p, double d, double h);

// Also records a drilling that may continue into a neighbouring panel (negative depth, or
// forced) when program reads take inherited drillings.
void GenerateDrillMesh(TWorksContext& ctx, IDrillCNC& drill);
