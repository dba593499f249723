#pragma once
// Where entities stand in the world. Every block (part, plain block, mesh) keeps one placement
// matrix that maps its own frame into the world: column vectors, stored row by row, the
// translation in elements 3, 7 and 11. Placements are absolute: filing an entity under another
// moves nothing, and the host's commands move every block of a subtree.
//
// Frames:
// - A part's frame has its origin at the panel's centre and its axes along the panel's length,
//   width and thickness; x and y count half metres, z metres. The panel of width w, height h
//   and depth d spans (-w, -h, -d/2) .. (w, h, d/2) in it, and its plate corner (0, 0, 0) is the
//   frame point (-w, -h, -d/2), which is the part's origin. (The halves are what the plug-ins'
//   works drawing expects: its positions count doubled along x and y, and it scales its meshes
//   by 2 along those axes before it applies the part's matrix.)
// - A plain block's frame is its own: the block spans (0, 0, 0) .. (w, h, d).
// - A mesh's frame is that of its vertex data.
//
// The rule that composes Rotate, SetSize and SetPosition for blocks and meshes (they start from
// no turn, no size and position 0, and each call rebuilds the matrix from the three values):
// 1. SetSize (s): the raw box of the vertex data is scaled along each axis to the length s and
//    moved so that its minimum lies at 0; an axis along which the data has no extent keeps its
//    coordinates unscaled. Before any SetSize the data is taken as it stands.
// 2. Rotate (a): turns about x by a.x, then y by a.y, then z by a.z (radians, right-handed),
//    after the turns made before.
// 3. SetPosition (p): the box 0 .. s, turned, is placed with its minimum corner at p.
// So M = T(p - min(R (0 .. s))) · R · N, with N the scaling of step 1. SetMatrix replaces the
// matrix and forgets the three values; so do the host's own moves and turns.
//
// Parts keep their panel: SetPosition moves a part so that its plate corner is at p, SetSize
// gives the panel a new size with the corner kept, and Rotate turns it about the corner.
#include <optional>

#include "base/float4x4.h"
#include "base/vector_types.h"

namespace host {

struct Bounds {
    float3 min;
    float3 max;
};

struct PlacementState {
    float4x4 rotation = float4x4::identity();
    std::optional<float3> size;
    float3 position;
};

// The affine image of a point (no division).
float3 transform_point(const float4x4& m, const float3& p);
// The box around the images of the box's eight corners.
Bounds transform_bounds(const float4x4& m, const Bounds& local);
// The smallest box holding both.
Bounds merge_bounds(const Bounds& a, const Bounds& b);

// The turn of Rotate: about x, then y, then z.
float4x4 rotation_matrix(const float3& angles);
// The matrix of a block or mesh whose raw vertex data spans raw (nullopt: no data).
float4x4 compose_placement(const PlacementState& state, const std::optional<Bounds>& raw);

// A part's frame for a panel of the given size (metres) whose plate corner is at corner and
// whose axes are turned by rotation.
float4x4 part_frame(const float3& corner, const float4x4& rotation, const float3& size);
// The panel in its part frame.
Bounds part_local_bounds(const float3& size);
// The plate corner in the part frame.
float3 part_local_origin(const float3& size);

// The row-major product a·b (b applied first).
float4x4 matrix_product(const float4x4& a, const float4x4& b);
float4x4 translation_matrix(const float3& t);

}  // namespace host
