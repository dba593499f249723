/*
 * Builds and places the two axis marks of a panel: a unit line and a unit tetrahedron.
 * axis_placement scales, turns and moves each mark from the part frame's G and its mirrored and
 * rotated flags, and GenerateAxcesMesh picks the mesh by mark inside its own error scope.
 */
#include "cnc/plugin/axis_mesh.h"

namespace {

constexpr TMeshColour axis_colour{"1", "0", "0"};
constexpr TMeshColour origin_colour{"1", "0.45", "0"};
// With zero thickness, the line's two cross sizes are 0 and only its length Gx + axis_overhang
// counts.
constexpr double axis_thickness = 0;

}  // namespace

ComPtr<INMesh> MakeAxisLineMesh(TWorksContext& ctx) {
    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    TMeshWriter w(*mesh);
    w.vertex(float3(0, 0, 0));
    w.vertex(float3(0, 0, 1));
    // The repeated vertex turns the triangle outline into the single segment from 0 to 1.
    w.outline_triangle(0, 1, 0);
    w.finish(*mesh, TMeshStyle::guide, axis_colour, false);
    return mesh;
}

ComPtr<INMesh> MakeOriginMarkerMesh(TWorksContext& ctx) {
    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    TMeshWriter w(*mesh);
    for (const float3& p : {float3(0, 0, 0), float3(1, 0, 0), float3(0, 1, 0), float3(0, 0, 1)}) w.vertex(p);
    w.outline_triangle(0, 1, 2);
    w.outline_triangle(0, 2, 3);
    w.outline_triangle(0, 1, 3);
    w.outline_triangle(1, 2, 3);
    w.finish(*mesh, TMeshStyle::guide, origin_colour, false);
    return mesh;
}

TMeshPlacement axis_placement(const TPartFrame& frame, TAxisMark mark) {
    const double Gx = frame.G.x, Gy = frame.G.y, Gz = frame.G.z;
    const bool m = frame.mirrored, r = frame.rotated;
    TMeshPlacement out;
    if (mark == TAxisMark::axis_line) {
        const double t = axis_thickness, e = axis_overhang;
        out.angles = r ? float3(single_half_pi, 0, 0) : float3(0, single_half_pi, 0);
        // For example, Gx 800 gives a length of 1000 mm.
        out.size = float3(t, t, Gx + e);
        out.position.z = -Gz / 2 - t / 2;
        if (!r) {
            // Unrotated, Gx 800 puts x at -800, or at -1200 when mirrored; mirroring also flips
            // the y scale to -2.
            out.position.x = m ? -Gx - 2 * e : -Gx;
            out.position.y = -Gy - t / 2;
            out.scale = float3(1, m ? -2 : 2, 2);
        } else {
            out.position.x = Gy - t / 2;
            out.position.y = m ? -e : e;
            out.scale = float3(2, m ? -1 : 1, 2);
        }
        return out;
    }
    // The tetrahedron takes the panel thickness as each edge, centred on half the thickness in z.
    const double s = Gz;
    out.size = float3(s, s, s);
    out.position.z = -Gz / 2;
    if (!r) {
        out.angles = m ? float3(single_pi, single_pi, 0) : float3(0, 0, 0);
        // With Gx 800, Gy 600 and s 18, mirrored gives x 782 and y -618, and unmirrored gives -800
        // and -600.
        out.position.x = m ? Gx - s : -Gx;
        out.position.y = m ? -Gy - s : -Gy;
        out.scale = float3(2, m ? -2 : 2, 1);
    } else {
        // A rotated frame turns the marker about y and swaps the roles of Gx and Gy in the
        // position.
        out.angles = float3(0, -single_half_pi, 0);
        out.position.x = Gy - s;
        out.position.y = m ? Gx : -Gx;
        out.scale = float3(1, m ? -2 : 2, 2);
    }
    return out;
}

void GenerateAxcesMesh(TWorksContext& ctx, TAxisMark mark) {
    run_generator(ctx, "Error: GenerateAxcesMesh error!", [&] {
        const ComPtr<INMesh> mesh =
            mark == TAxisMark::axis_line ? MakeAxisLineMesh(ctx) : MakeOriginMarkerMesh(ctx);
        place_works_mesh(ctx, *mesh, axis_placement(part_frame(*ctx.program), mark));
    });
}
