#pragma once
// Drilling meshes placed in a stand-in host project as the drawing of works records them: a box
// that runs from the drilling's start to its tip along the mesh's local z (-1 .. 0), marked
// "CNC.work.drill" = "1", and the record that goes with it.
#include <cmath>

#include "cnc/config/tools.h"
#include "cnc/model/number_texts.h"
#include "cnc/storage/inherited_drills.h"
#include "platform/host/project.h"

namespace storage_test {

inline float3 unit_axis(const float4& v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return float3(v.x / n, v.y / n, v.z / n);
}

// A mesh whose tip lies at the plate point tip (millimetres) of panel and which runs depth
// millimetres back against direction (in the panel's own axes).
inline host::CEntity& drill_mesh(host::CProject& project, host::CEntity& panel, const float3& tip,
                                 const float3& direction, double depth, double diameter = 8) {
    const float4x4 m = panel.GetMatrix();
    const float3 size = panel.state().size;
    const float3 frame_tip(2 * tip.x / 1000 - size.x, 2 * tip.y / 1000 - size.y, tip.z / 1000 - size.z / 2);
    const float3 axes[3] = {unit_axis(m * float4(1, 0, 0, 0)), unit_axis(m * float4(0, 1, 0, 0)),
                            unit_axis(m * float4(0, 0, 1, 0))};
    const float3 along = axes[0] * direction.x + axes[1] * direction.y + axes[2] * direction.z;
    // The two panel axes other than the one the drilling mostly follows lie across it.
    const int main = std::fabs(direction.z) > 0.5 ? 2 : std::fabs(direction.x) > 0.5 ? 0 : 1;
    const float3 columns[3] = {axes[(main + 1) % 3] * (diameter / 1000), axes[(main + 2) % 3] * (diameter / 1000),
                               along * (depth / 1000)};
    const float3 world_tip = host::transform_point(m, frame_tip);
    host::EntityState state;
    state.kind = host::EntityKind::mesh;
    state.name = "Drilling";
    for (double x : {-0.5, 0.5})
        for (double y : {-0.5, 0.5})
            for (double z : {-1.0, 0.0}) state.mesh.vertices.push_back(make_mesh_vertex(half3(x, y, z), half3(), half2()));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) state.matrix(r, c) = columns[c][r];
    state.matrix(0, 3) = world_tip.x;
    state.matrix(1, 3) = world_tip.y;
    state.matrix(2, 3) = world_tip.z;
    state.properties["CNC.work.drill"] = "1";
    return *project.add_entity(state);
}

inline TRecMeshDrill drill_record(host::CEntity& owner, host::CEntity& mesh, double depth) {
    TRecMeshDrill r;
    r.entParent_ID = owner.uid_text();
    r.entParent = query<INEntity>(&owner);
    r.entMesh = query<INEntity>(&mesh);
    r.name = "Dowel";
    r.comment = "from " + owner.name();
    r.depth = depth;
    r.diameter = 8;
    r.tool = tools().GetToolFromIndex(2);
    r.speed_imm = siSF;
    r.positionExp = float3_to_point3d_exp(float3(-1, -1, -1));
    r.martix_in = mesh.GetMatrix();
    return r;
}

}  // namespace storage_test
