/*
 * Works out which drill meshes collected from the host model a panel inherits as drillings. Meshes
 * go into a global list through add_mesh_drill. InheritDrills picks the meshes whose boxes overlap
 * the part, moves the part and those meshes for a moment by a matrix built from the part's axes,
 * and checks the overlap again. It gives each surviving record a side, a corner, a position and an
 * outside flag, then puts every moved block back through a PlacementSnapshot.
 * take_inherited_drills hands over the part's records that are not flagged outside and empties
 * both per-part lists, while clear_mesh_drill_lists resets all three.
 */
#include "cnc/storage/inherited_drills.h"

#include <cmath>

#include "base/interfaced_object.h"
#include "base/tolerant_equal.h"
#include "base/tapi/host_status.h"
#include "base/tapi/type_library.h"
#include "cnc/config/config.h"
#include "cnc/model/number_texts.h"
#include "cnc/storage/millimetre_box.h"
#include "platform/runtime/int_rounding.h"

namespace {

// Holds every mesh added since the last clear; the two lists below hold only the current part's
// results between InheritDrills and take_inherited_drills.
TArrayMeshDrill g_mesh_drills;
TArrayMeshDrill g_candidate_drills;  // overlapping the part being read, in host coordinates
TArrayMeshDrill g_inherited_drills;  // overlapping it once squared, with side and position

float3 translation_of(const float4x4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

MillimetreBox box_of(const ComPtr<INEntity>& entity) {
    float3 min, max;
    entity->GetBoundingBox(min, max);
    return rounded_millimetre_box(min, max);
}

// The blocks of a subtree, the entity first when it is one.
void collect_blocks(const ComPtr<INEntity>& entity, std::vector<ComPtr<INBlock>>& blocks) {
    // A null entity ends the recursion without adding anything.
    if (!entity) return;
    if (const auto block = query<INBlock>(entity)) blocks.push_back(block);
    const auto children = entity->GetChildren();
    while (children && children->moveNext()) collect_blocks(children->current(), blocks);
}

// The placements of the blocks it was given, each block once, put back when it is restored or
// destroyed: squaring the part for a moment must leave the host model as it was.
class PlacementSnapshot {
public:
    PlacementSnapshot() = default;
    PlacementSnapshot(const PlacementSnapshot&) = delete;
    PlacementSnapshot& operator=(const PlacementSnapshot&) = delete;
    // Puts the saved matrices back when restore() was not reached, for example when an exception
    // leaves InheritDrills. After restore() the list is empty, so nothing is set twice.
    ~PlacementSnapshot() {
        for (auto& [block, matrix] : _saved) try {
                block->SetMatrix(matrix);
            } catch (...) {
                // Nothing better can be done while another error is under way.
            }
    }

    // Each block is saved once, compared by object identity, so a mesh inside the part or shared
    // by two candidates keeps its first, unmoved matrix, and transform_all multiplies it exactly
    // once.
    void add_subtree(const ComPtr<INEntity>& entity) {
        std::vector<ComPtr<INBlock>> blocks;
        collect_blocks(entity, blocks);
        for (const auto& block : blocks) {
            bool known = false;
            for (const auto& saved : _saved) known = known || same_object(saved.first.get(), block.get());
            if (!known) _saved.emplace_back(block, block->GetMatrix());
        }
    }

    void transform_all(const float4x4& t) {
        // Builds each new placement from the saved matrix, not the current one, so a second call
        // does not compound the first.
        for (auto& [block, matrix] : _saved) block->SetMatrix(matrix * t);
    }

    void restore() {
        // Sets and pops the blocks last to first, leaving the destructor nothing to do.
        while (!_saved.empty()) {
            _saved.back().first->SetMatrix(_saved.back().second);
            _saved.pop_back();
        }
    }

private:
    std::vector<std::pair<ComPtr<INBlock>, float4x4>> _saved;
};

}  // namespace

TArrayMeshDrill& mesh_drills() { return g_mesh_drills; }

void add_mesh_drill(const TRecMeshDrill& record) { g_mesh_drills.push_back(record); }

void clear_mesh_drill_lists() {
    g_mesh_drills.clear();
    g_candidate_drills.clear();
    g_inherited_drills.clear();
}

// A record qualifies when its mesh exists, its "CNC.work.drill" property is "1", and its rounded
// box overlaps the part's. Each copy gets the part as entKomuWierce, which take_inherited_drills
// later matches on.
TArrayMeshDrill drills_overlapping_part(const ComPtr<INEntity>& part, const TArrayMeshDrill& list) {
    TArrayMeshDrill result;
    const MillimetreBox part_box = box_of(part);
    for (const TRecMeshDrill& record : list) {
        if (!record.entMesh) continue;
        const auto properties = record.entMesh->GetProperties();
        if (!properties || properties->GetValue("CNC.work.drill") != "1") continue;
        if (!boxes_overlap(box_of(record.entMesh), part_box)) continue;
        // A panel never inherits its own drillings.
        if (same_object(record.entParent.get(), part.get())) continue;
        result.push_back(record);
        result.back().entKomuWierce = part;
    }
    return result;
}

// The images of the three unit axes carry w = 0, so the translation drops out of them. The
// rotation built from them is applied between translating by -t and by t. When any axis has
// near-zero length the rotation is skipped, and the two translations cancel to identity.
float4x4 part_alignment_matrix(const float4x4& m) {
    const float4 ax = m * float4(1, 0, 0, 0);
    const float4 ay = m * float4(0, 1, 0, 0);
    const float4 az = m * float4(0, 0, 1, 0);
    const float3 t = translation_of(m);
    auto length = [](const float4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); };
    float4x4 r = float4x4::identity();
    r.translate(-t);
    if (length(ax) > 1e-12 && length(ay) > 1e-12 && length(az) > 1e-12)
        r.rotate(float3(ax.x, ax.y, ax.z), float3(ay.x, ay.y, ay.z), float3(az.x, az.y, az.z));
    r.translate(t);
    return r;
}

// Unlike PlacementSnapshot, this keeps no earlier matrices, so the move stays until the caller
// undoes it.
void transform_subtree(const ComPtr<INEntity>& entity, const float4x4& t) {
    std::vector<ComPtr<INBlock>> blocks;
    collect_blocks(entity, blocks);
    for (const auto& block : blocks) block->SetMatrix(block->GetMatrix() * t);
}

// Normalises the direction and rounds each component half to even, so only a near-exact axis
// matches. (0.7, 0.7, 0) rounds to (1, 1, 0) and is an error. A zero, infinite or NaN length is
// also an error. Both errors return Side0.
TSide drill_side_from_direction(const float3& direction, bool rotated, bool& error) {
    error = false;
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(length > 0) || !std::isfinite(length)) {
        error = true;
        return Side0;
    }
    const int64_t x = rt::round_half_even(direction.x / length);
    const int64_t y = rt::round_half_even(direction.y / length);
    const int64_t z = rt::round_half_even(direction.z / length);
    struct Axis {
        int64_t x, y, z;
        TSide plain, turned;
    };
    // With the plate rotated in the CNC, the four edge sides move round by one (+x gives Side4, +y
    // gives Side1, -x gives Side2, -y gives Side3), while -z stays Side0 and +z stays Side5.
    static constexpr Axis axes[] = {{0, 0, -1, Side0, Side0}, {1, 0, 0, Side1, Side4},  {0, 1, 0, Side2, Side1},
                                    {-1, 0, 0, Side3, Side2}, {0, -1, 0, Side4, Side3}, {0, 0, 1, Side5, Side5}};
    for (const Axis& a : axes)
        if (a.x == x && a.y == y && a.z == z) return rotated ? a.turned : a.plain;
    error = true;
    return Side0;
}

TCorner corner_for_inherited_side(TSide side) {
    if (side == Side3) return aRB;
    if (side == Side4) return aLT;
    return aLB;
}

TPoint3DExp inherited_drill_position(bool mirrored, const ComPtr<INBlock>& part, const TRecMeshDrill& record,
                                     const float4x4& mesh_placement, const ComPtr<IProgramCNC>& program) {
    const float3 d = translation_of(mesh_placement) - part->GetOrigin();
    const auto entity = query<IEntity>(part);
    const double depth = ole_get(entity, &IEntity::GetDepth);
    const bool rotated = program->get_plate()->get_rotateInCnc();
    // Across the plate when it lies rotated: the host box's length, or the plate's own width for
    // a mirrored part.
    double across = 0;
    // The plate width is divided by 1000 because the whole point is multiplied by 1000 at the end.
    if (rotated)
        across = mirrored ? program->get_plate()->get_width() / 1000
                          : ole_get(ole_get(entity, &IEntity::GetBoundingBox), &IBoundingBox::GetSizeX);
    float3 p;
    const bool edge_x = record.on_side == Side1 || record.on_side == Side3;
    const bool edge_y = record.on_side == Side2 || record.on_side == Side4;
    const double height = record.on_side == Side0 ? depth : record.on_side == Side5 ? 0 : d.z;
    if (!rotated)
        p = float3(edge_x ? 0 : d.x, edge_y ? 0 : d.y, height);
    else
        p = float3(edge_x ? 0 : d.y, edge_y ? 0 : across - d.x, height);
    return float3_to_point3d_exp(p * 1000.0);
}

// The distance for each side, in host units times 1000. For Side1, a part origin at x 100 and a
// mesh at x 98 give 2. For Side0, it is the mesh's z plus the drill depth, measured beyond the
// part's top. Any other side value gives 0.
double drill_outside_distance(const TRecMeshDrill& record) {
    const float3 p = record.entKomuWierce->GetOrigin() * 1000.0;
    const float3 q = record.entMesh->GetOrigin() * 1000.0;
    float3 min, max;
    record.entKomuWierce->GetBoundingBox(min, max);
    const float3 size = (max - min) * 1000.0;
    const double d = record.depth;
    switch (record.on_side) {
        case Side0: return (q.z + d) - (p.z + size.z);
        case Side1: return p.x - q.x;
        case Side2: return p.y - q.y;
        case Side3: return (q.x + d) - (p.x + size.x);
        case Side4: return (q.y + d) - (p.y + size.y);
        case Side5: return p.z - q.z;
    }
    return 0;
}

void InheritDrills(const ComPtr<INBlock>& part, const ComPtr<IProgramCNC>& program) {
    // Candidates are chosen in host coordinates before anything moves, because only the part and
    // these candidates are moved below.
    g_candidate_drills = drills_overlapping_part(part, g_mesh_drills);
    g_inherited_drills.clear();
    if (g_candidate_drills.empty()) return;
    const bool mirrored = part->GetMirrored();
    const float4x4 square = part_alignment_matrix(part->GetMatrix());

    // Every block is saved before transform_all moves anything, so restore or the destructor
    // covers all of them.
    PlacementSnapshot snapshot;
    snapshot.add_subtree(part);
    for (const TRecMeshDrill& candidate : g_candidate_drills) snapshot.add_subtree(candidate.entMesh);
    snapshot.transform_all(square);

    // Overlap is checked again on the moved positions, and entKomuWierce is set to the part again.
    g_inherited_drills = drills_overlapping_part(part, g_candidate_drills);
    const bool rotated = program->get_plate()->get_rotateInCnc();
    const int gap = GetConfig()->get_gap_tolerance_to_surface();
    for (TRecMeshDrill& record : g_inherited_drills) {
        const auto mesh = query<INBlock>(record.entMesh);
        const float4x4 m = mesh ? mesh->GetMatrix() : float4x4::identity();
        bool error = false;
        // The mesh matrix's third column is taken as the drill's direction.
        record.on_side = drill_side_from_direction(float3(m(0, 2), m(1, 2), m(2, 2)), rotated, error);
        if (error) {
            // A record without a side keeps the corner and position it was copied with, and its
            // outside flag is left as it was copied.
            record.error_side = true;
            continue;
        }
        record.corner = corner_for_inherited_side(record.on_side);
        record.positionExp = inherited_drill_position(mirrored, part, record, m, program);
        // A start exactly at the tolerance counts as outside, also when the turn left a trace.
        const double outside = drill_outside_distance(record);
        if (outside >= gap || tolerant_equal(outside, gap)) record.pomin = true;
    }
    // Puts the host model back before returning; on an exception, the snapshot's destructor does
    // the same.
    snapshot.restore();
}

// Only this part's records not flagged outside are returned. Both per-part lists are cleared, so a
// second call returns nothing, while g_mesh_drills stays for the next part.
TArrayMeshDrill take_inherited_drills(const ComPtr<INEntity>& part) {
    TArrayMeshDrill result;
    for (const TRecMeshDrill& record : g_inherited_drills)
        if (same_object(record.entKomuWierce.get(), part.get()) && !record.pomin) result.push_back(record);
    g_candidate_drills.clear();
    g_inherited_drills.clear();
    return result;
}
