/*
 * Builds the black guide mesh of one veneered edge and places it against the plate. MakeVeneerMesh
 * turns the edge polyline into degenerate triangles, and veneer_placement derives offset and scale
 * from the plate size and the configured gap. GenerateVeneersMesh runs both under run_generator,
 * so a failure deletes the half-made mesh and shows the error.
 */
#include "cnc/plugin/veneer_mesh.h"

#include "cnc/config/config.h"
#include "cnc/storage/veneer_edges.h"

namespace {

constexpr TMeshColour veneer_colour{"0", "0", "0"};

float3 plate_dimensions(IProgramCNC& program) {
    const auto plate = program.get_plate();
    return {plate->get_width(), plate->get_height(), plate->get_thickness()};
}

double veneer_gap() { return GetConfig()->get_gap_veneers_trvk(); }

}  // namespace

ComPtr<INMesh> MakeVeneerMesh(TWorksContext& ctx, int edge) {
    const auto points = veneer_edge_polyline(edge, plate_dimensions(*ctx.program), veneer_gap());
    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    TMeshWriter w(*mesh);
    // One vertex per polyline point and one triangle per consecutive pair; a polyline of 5 points
    // gives 4 triangles.
    w.reserve(static_cast<int>(points.size()), static_cast<int>(points.size()) - 1, 0);
    for (const float3& p : points) w.vertex(p);
    // Each triangle repeats vertex i as (i, i+1, i), so it collapses to a segment; only its second
    // flag is true.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) w.triangle(i, i + 1, i, false, true, false);
    w.finish(*mesh, TMeshStyle::guide, veneer_colour, false);
    return mesh;
}

TMeshPlacement veneer_placement(const float3& plate, double gap, bool mirrored, int edge) {
    const double L = plate.x, W = plate.y, T = plate.z, g = gap;
    TMeshPlacement out;
    out.size = plate;
    // The mesh is lowered by half the thickness and scaled 2 in x and y; place_works_mesh divides
    // these offsets by 1000.
    out.position.z = -T / 2;
    out.scale = float3(2, 2, 1);
    switch (edge) {
        case 0:
            // Mirrored edges 0 and 1 are shifted by twice the gap: with L = 600 and g = 5, edge 0
            // goes to x = 610 when mirrored and to x = -600 otherwise.
            out.position.x = mirrored ? L + 2 * g : -L;
            out.position.y = -W;
            break;
        case 1:
            out.position.x = mirrored ? -2 * L - 2 * g : 0;
            out.position.y = -W;
            break;
        case 2:
            out.position.x = -L;
            out.position.y = 0;
            break;
        default:
            out.position.x = -L;
            out.position.y = -W;
            break;
    }
    return out;
}

void GenerateVeneersMesh(TWorksContext& ctx, int edge) {
    run_generator(ctx, "Error: GenerateVeneersMesh error!", [&] {
        // The stored edge is mapped to the drawn edge once, and both the mesh and its placement
        // use that mapped edge, so the two agree.
        const int e = veneer_edge_for_view(edge);
        const ComPtr<INMesh> mesh = MakeVeneerMesh(ctx, e);
        place_works_mesh(ctx, *mesh,
                         veneer_placement(plate_dimensions(*ctx.program), veneer_gap(), part_frame(*ctx.program).mirrored, e));
    });
}
