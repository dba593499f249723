/*
 * Builds a cut's mesh in plate space through the frame of the program that was read, then places
 * it among the works. The placement's bounds come from the band's corners and the direction
 * marker. MakeCutMesh writes the geometry and the style, CutBounds gives the extent, and
 * GenerateCutMesh joins them inside the error-reporting generator.
 */
#include "cnc/plugin/cut_mesh.h"

#include "cnc/model/cut_geometry.h"

namespace {

constexpr TMeshColour saw_colour{"1", "1", "0"};

float2 xy(const float3& p) { return {p.x, p.y}; }

}  // namespace

ComPtr<INMesh> MakeCutMesh(TWorksContext& ctx, ILineCNC& line) {
    const TPartFrame frame = part_frame(*ctx.program);
    // Gz is the top face; both depths are measured down from it.
    const double Gz = frame.G.z;
    const auto c = cut_corners(line);
    const auto marker = line_direction_marker(line);
    const double depth = line.get_depth();
    const double depth_end = line.get_depthEnd();
    const TToolType tool_type = line.get_tool().tool_type;

    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    fill_works_mesh(*mesh, [=](TMeshWriter& w) {
        w.reserve(15, 2, 6);
        // Each band edge gives four vertices: top start, top end, end at depth_end, start at
        // depth. c1 to c3 fill indices 0 to 3, and c2 to c4 fill 4 to 7.
        for (const auto& [start, end] : {std::pair(c.c1, c.c3), std::pair(c.c2, c.c4)}) {
            const float2 s = frame.map(xy(start));
            const float2 e = frame.map(xy(end));
            w.vertex_mm(float3(s.x, s.y, Gz));
            w.vertex_mm(float3(e.x, e.y, Gz));
            w.vertex_mm(float3(e.x, e.y, Gz - depth_end));
            w.vertex_mm(float3(s.x, s.y, Gz - depth));
        }
        // The plate's corners take indices 8 to 11, and the marker's points take 12 to 14 at the
        // start depth.
        for (const float3& corner : frame.corners()) w.vertex_mm(corner);
        for (const float3& p : {marker.b1, marker.b2, marker.tip}) w.vertex_mm(frame.map(xy(p), Gz - depth));

        // The two long faces come first, then the start face 0-4-7-3, the end face 1-5-6-2, the
        // top 0-1-5-4 and the bottom 3-2-6-7.
        w.outline_quad(0, 1, 2, 3);
        w.outline_quad(4, 5, 6, 7);
        w.outline_quad(0, 4, 7, 3);
        w.outline_quad(1, 5, 6, 2);
        w.outline_quad(0, 1, 5, 4);
        w.outline_quad(3, 2, 6, 7);
        w.outline_triangle(12, 14, 12);
        w.outline_triangle(14, 14, 13);
        w.whole_part();
    });
    // A saw tool (ttCut) gets the saw colour, and every other tool gets the shared path colour.
    set_works_mesh_properties(*mesh, TMeshStyle::machining, tool_type == ttCut ? saw_colour : path_colour,
                              frame.mirrored);
    return mesh;
}

TPlateBounds CutBounds(ILineCNC& line) {
    const auto c = cut_corners(line);
    const auto marker = line_direction_marker(line);
    TPlateBounds bounds;
    for (const float3& p : {c.c1, c.c2, c.c3, c.c4, marker.b1, marker.b2}) bounds.add(p);
    return bounds;
}

void GenerateCutMesh(TWorksContext& ctx, ILineCNC& line) {
    run_generator(ctx, "Error: GenerateCutMesh error!", [&] {
        const ComPtr<INMesh> mesh = MakeCutMesh(ctx, line);
        const TMeshPlacement placement =
            path_mesh_placement(part_frame(*ctx.program), CutBounds(line), line.get_depth(), line.get_depthEnd());
        place_works_mesh(ctx, *mesh, placement);
    });
}
