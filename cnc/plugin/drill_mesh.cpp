/*
 * Draws every drilling with one shared unit cylinder, built once along with its bounding box.
 * drill_placement turns, scales and moves that cylinder onto the drilling's face.
 * GenerateDrillMesh makes the mesh, places it and marks it as a drilling. When inherited drillings
 * are taken, it also records the drilling with its placed matrix.
 */
#include "cnc/plugin/drill_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/model/number_texts.h"
#include "cnc/storage/inherited_drills.h"

namespace {

constexpr TMeshColour drill_colour{"0", "0,7", "0,2"};
constexpr int ring = 16;

// The corners of the ring on the unit circle (sine, cosine), the same for every drilling.
const std::array<float2, ring>& ring_corners() {
    // k 0 lies at (0, 1) and k 4 at (1, 0): with sine on x and cosine on y, the corners step
    // clockwise from +y in 22.5 degree steps.
    static const std::array<float2, ring> corners = [] {
        std::array<float2, ring> c;
        for (int k = 0; k < ring; ++k) {
            const double a = k * (360.0 / ring) * radians_per_degree;
            c[static_cast<size_t>(k)] = float2(std::sin(a), std::cos(a));
        }
        return c;
    }();
    return corners;
}

TRecMeshDrill inherited_drill_record(TWorksContext& ctx, IDrillCNC& drill, INMesh& mesh, double depth) {
    const ComPtr<IPartEntity> part = ctx.program->get_plate()->get_trvkPart();
    TRecMeshDrill r;
    r.entParent_ID = ole_get(ole_get(part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    r.entParent = ctx.part_entity;
    r.grupa_w_ktorej_jest_umieszczony_kolek = query<INGroup>(ctx.works_block);
    r.entMesh = ComPtr<INEntity>(&mesh);
    r.child_index = 0;
    r.name = drill.get_name();
    r.comment = drill.get_comment();
    r.tool = drill.get_tool();
    r.diameter = drill.get_diameter();
    // Only the depth's size is kept, so a negative depth that led to the record is stored as
    // positive.
    r.depth = std::fabs(depth);
    r.throught = drill.get_through();
    r.speed_imm = drill.get_speed_immersion();
    r.on_side = Side0;
    r.positionExp = float3_to_point3d_exp(float3(-1, -1, -1));
    r.corner = aLB;
    r.error_side = false;
    r.pomin = false;
    r.force_inherited = drill.get_force_inherited();
    r.martix_in = mesh.GetMatrix();
    return r;
}

}  // namespace

namespace {

// The unit cylinder every drilling is drawn with: the centre and the ring at the bottom (z 0),
// then at the top (z 1).
void write_drill_records(TMeshWriter& w) {
    // 34 vertices (two centres and two rings of 16), 33 triangles (16 per cap plus the axis
    // outline) and 16 side quads.
    w.reserve(2 * (ring + 1), 2 * ring + 1, ring);
    for (double z : {0.0, 1.0}) {
        w.vertex(float3(0, 0, z));
        for (const float2& corner : ring_corners()) w.vertex(float3(corner.x, corner.y, z));
    }
    const int top = ring + 1;
    for (int centre : {0, top})
        for (int k = 0; k < ring; ++k) w.triangle(centre, centre + 1 + k, centre + 1 + (k + 1) % ring);
    for (int k = 0; k < ring; ++k) {
        const int next = (k + 1) % ring;
        w.quad(1 + k, top + 1 + k, top + 1 + next, 1 + next, false, true, false, true);
    }
    // A degenerate triangle from the bottom centre to the top centre outlines the axis.
    w.outline_triangle(0, top, 0);
    w.whole_part();
}

const TMeshBox& drill_box() {
    static const TMeshBox box = [] {
        // The box starts from the two centres, grows over every ring corner in mesh positions, and
        // is computed once.
        TMeshBox b{mesh_position(float3(0, 0, 0)), mesh_position(float3(0, 0, 1))};
        for (double z : {0.0, 1.0})
            for (const float2& corner : ring_corners()) {
                const float3 p = mesh_position(float3(corner.x, corner.y, z));
                b.min = float3(std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z));
                b.max = float3(std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z));
            }
        return b;
    }();
    return box;
}

}  // namespace

ComPtr<INMesh> MakeDrillMesh(TWorksContext& ctx) {
    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    fill_works_mesh(*mesh, drill_box(), write_drill_records);
    set_works_mesh_properties(*mesh, TMeshStyle::machining, drill_colour, part_frame(*ctx.program).mirrored);
    return mesh;
}

TMeshPlacement drill_placement(const TPartFrame& frame, TSide side, const float3& p, double d, double h) {
    const double Gx = frame.G.x, Gy = frame.G.y, Gz = frame.G.z;
    const double negative = h < 0 ? h : 0;
    // The terms along the plate's length (a, or c when mirrored) and across it (b, or e on a
    // plate rotated in the machine); the edge faces shift them by the drilling's depth.
    double a = 2 * p.x - Gx - d / 2, c = Gx - 2 * p.x - d / 2;
    // Example: G (600, 400, 18), p (100, 50, 18) and d 8 give a = 200 - 600 - 4 = -404, c = 396, b
    // = -304 and e = 296. Each term is twice the offset from the plate's centre, less the radius.
    double b = 2 * p.y - Gy - d / 2, e = Gy - 2 * p.y - d / 2;
    TMeshPlacement out;
    out.size = float3(d, d, h);
    // This value is kept only for edge faces, because Side0 and Side5 overwrite it.
    out.position.z = p.z - d / 2 - Gz / 2;
    switch (side) {
        case Side0:
            out.angles = float3(0, single_pi, 0);
            // With the example and h 10, z = 18 - 10 - 9 = -1; with h -10 it is 18 - 9 = 9.
            out.position.z = h < 0 ? p.z - Gz / 2 : p.z - h - Gz / 2;
            out.scale = float3(2, 2, 1);
            break;
        case Side5:
            out.position.z = h < 0 ? p.z + h - Gz / 2 : p.z - Gz / 2;
            out.scale = float3(2, 2, 1);
            break;
        case Side1:
        case Side3: {
            out.angles = float3(0, side == Side1 ? single_half_pi : -single_half_pi, 0);
            // On Side1 a negative depth shifts the term by h; on Side3 only a positive depth
            // shifts it, by -h. The radius term is dropped on these faces.
            const double s = side == Side1 ? negative : (h < 0 ? 0 : -h);
            a = 2 * p.x - Gx + s;
            c = Gx - 2 * p.x + s;
            out.scale = float3(1, 2, 2);
            break;
        }
        case Side2:
        case Side4: {
            out.angles = float3(side == Side2 ? -single_half_pi : single_half_pi, 0, 0);
            b = 2 * p.y - Gy + (side == Side2 ? negative : (h < 0 ? 0 : -h));
            // For a negative depth, e moves by h on either face; Side2 also subtracts h itself.
            e = Gy - 2 * p.y + negative - (side == Side2 ? h : 0);
            out.scale = float3(2, 1, 2);
            break;
        }
    }
    const double along = frame.mirrored ? c : a;
    // A rotated frame swaps the axes: e goes on x and the along term on y.
    out.position.x = frame.rotated ? e : along;
    out.position.y = frame.rotated ? along : b;
    // Edge-face drillings on a rotated plate also get a quarter turn about z.
    if (frame.rotated && side != Side0 && side != Side5) out.turn = float3(0, 0, single_half_pi);
    return out;
}

void GenerateDrillMesh(TWorksContext& ctx, IDrillCNC& drill) {
    run_generator(ctx, "Error: GenerateDrillMesh error!", [&] {
        const ComPtr<INMesh> mesh = MakeDrillMesh(ctx);
        const float3 p = drill.get_origin_point();
        const double d = drill.get_diameter();
        const double h = drill.get_depth();
        place_works_mesh(ctx, *mesh, drill_placement(part_frame(*ctx.program), drill.get_side(), p, d, h));
        new_works_mesh(ctx);  // every drilling is followed by one empty mesh among the works
        mesh->GetProperties()->SetValue("CNC.work.drill", "1");
        // The record is made after place_works_mesh, so the matrix it reads from the mesh is the
        // placed one.
        if (GetConfig()->get_aktualizuj_dziedziczenia() && (h < 0 || drill.get_force_inherited()))
            add_mesh_drill(inherited_drill_record(ctx, drill, *mesh, h));
    });
}
