#pragma once
// Drillings that reach out of one panel into another (negative depth, or forced) are drawn as
// mesh blocks and recorded; reading another panel's program takes over the recorded drillings
// that pass through it, in the panel's own coordinates.
#include <string>
#include <vector>

#include "base/float4x4.h"
#include "base/tapi/structure.h"
#include "cnc/model/cnc_interfaces.h"

// One recorded drilling mesh.
struct TRecMeshDrill {
    std::string entParent_ID;                                // uid of the part whose program holds it
    ComPtr<INEntity> entParent;                              // that part
    ComPtr<INGroup> grupa_w_ktorej_jest_umieszczony_kolek;  // host group holding the mesh
    ComPtr<INEntity> entKomuWierce;                          // the inheriting part, once found
    ComPtr<INEntity> entMesh;                                // the drilling's mesh block
    int32_t child_index = 0;
    std::string name;
    std::string comment;
    TTool tool;
    double diameter = 0;  // millimetres
    double depth = 0;     // millimetres, absolute
    bool throught = false;
    TSpeedImmersion speed_imm = si0;
    TSide on_side = Side0;     // entry side in the inheriting part
    TPoint3DExp positionExp;   // position in the inheriting part, millimetres
    TCorner corner = aLB;
    bool error_side = false;   // not along an axis of the inheriting part
    bool pomin = false;        // starts too far outside the inheriting part
    bool force_inherited = false;
    float4x4 martix_in;        // the mesh's placement as drawn
};

using TArrayMeshDrill = std::vector<TRecMeshDrill>;

// Every drilling mesh recorded since the host integration last emptied the list.
TArrayMeshDrill& mesh_drills();
void add_mesh_drill(const TRecMeshDrill& record);
// Module unload: the three lists are emptied.
void clear_mesh_drill_lists();

// The records whose mesh is marked "CNC.work.drill" = "1" and whose box overlaps the part's (in
// whole millimetres), other than the part's own drillings; each copy names the part as the
// inheriting one.
TArrayMeshDrill drills_overlapping_part(const ComPtr<INEntity>& part, const TArrayMeshDrill& list);

// Squares the part and the overlapping meshes for the moment of the computation, fills side,
// corner, position and flags of the drillings passing through the part, and leaves every
// placement exactly as it was (also when a host call fails).
void InheritDrills(const ComPtr<INBlock>& part, const ComPtr<IProgramCNC>& program);
// The computed records of that part that are not skipped; the computation is then forgotten.
TArrayMeshDrill take_inherited_drills(const ComPtr<INEntity>& part);

// translate(t) · rotation⁻¹ · translate(-t): takes a block's turn away about its own origin.
float4x4 part_alignment_matrix(const float4x4& placement);
// Every block of the subtree (the entity too, when it is one) gets t·M for its placement M.
void transform_subtree(const ComPtr<INEntity>& entity, const float4x4& t);
// The side the direction enters, error set when it is not along an axis.
TSide drill_side_from_direction(const float3& direction, bool rotated, bool& error);
TCorner corner_for_inherited_side(TSide side);
TPoint3DExp inherited_drill_position(bool mirrored, const ComPtr<INBlock>& part, const TRecMeshDrill& record,
                                     const float4x4& mesh_placement, const ComPtr<IProgramCNC>& program);
// How far (millimetres) the drilling starts outside the part's surface on its side.
double drill_outside_distance(const TRecMeshDrill& record);
