/*
 * Builds the mesh of an arc cut. Both edges of the swept band are flattened into point lists, and
 * each point gives a top vertex and a bottom vertex, with the bottom sinking step by step from
 * depth to depthEnd. MakeArcMesh writes the walls, the end caps, the faces between the edges, the
 * direction arrow and the plate corners into one mesh. ArcBounds measures the same edges and arrow
 * through the shared arc_edges, so the mesh and its placement bounds come from identical points.
 * GenerateArcMesh places the mesh with those bounds inside the generator's error scope.
 */
#include "cnc/plugin/arc_mesh.h"

#include <vector>

#include "base/curve_flattening.h"
#include "cnc/model/cut_geometry.h"

namespace {

// Step in radians between flattened points; a smaller step gives more points per edge and so more
// vertices and quads.
constexpr double arc_step = 0.09;

struct TArcEdges {
    std::vector<float2> e1, e2;
};

TArcEdges arc_edges(IArcCNC& arc) {
    const float2 s = arc.get_origin_pointStart();
    const float2 c = arc.get_origin_pointCenter();
    // Both edges share this centre, angle and step, and MakeArcMesh indexes e2 with the point
    // count of e1.
    const double angle = -arc.get_workingAngle() * radians_per_degree;
    // The start points of the two band edges are derived from the arc's start and centre, then
    // each is swept round the same centre.
    const TCutEdgePoints q = cut_edge_points(arc, s, c);
    return {flatten_arc(float2(q.q1.x, q.q1.y), c, angle, arc_step),
            flatten_arc(float2(q.q2.x, q.q2.y), c, angle, arc_step)};
}

}  // namespace

ComPtr<INMesh> MakeArcMesh(TWorksContext& ctx, IArcCNC& arc) {
    const TPartFrame frame = part_frame(*ctx.program);
    const double Gz = frame.G.z;
    const double depth = arc.get_depth();
    const double depth_end = arc.get_depthEnd();
    TArcEdges edges = arc_edges(arc);
    const TDirectionMarker marker = arc_direction_marker(arc);
    const int n = static_cast<int>(edges.e1.size());
    // The depth change is spread over n - 1 intervals so the last pair reaches depth_end. For
    // example, depth 5, depth_end 11 and n 4 give step 2 and bottoms at Gz-5, Gz-7, Gz-9 and
    // Gz-11.
    const double step = (depth_end - depth) / (n - 1);
    // The top vertex leads each pair only in an unmirrored, unrotated frame. The quad indices
    // below never change, so the swap reverses the order in which every wall quad goes round.
    const bool top_first = !frame.mirrored && !frame.rotated;

    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    fill_works_mesh(*mesh, [=, edges = std::move(edges)](TMeshWriter& w) {
        // The counts are 4n vertices for the two walls, 3 for the arrow and 4 for the corners; 2
        // arrow triangles; and 2(n-1) wall, 2 cap and 2(n-1) face quads. For example, n 10 gives
        // 47 vertices and 38 quads.
        w.reserve(4 * n + 7, 2, 4 * n - 2);
        for (const auto* edge : {&edges.e1, &edges.e2})
            for (int i = 0; i < n; ++i) {
                // Edge e1 fills vertices 0 to 2n-1 and e2 fills 2n to 4n-1, pair i at offset 2i.
                // The bottom reuses the mapped x and y, and only its z is set directly.
                const float3 top = frame.map((*edge)[static_cast<size_t>(i)], Gz);
                const float3 bottom(top.x, top.y, Gz - depth - i * step);
                w.vertex_mm(top_first ? top : bottom);
                w.vertex_mm(top_first ? bottom : top);
            }
        // The arrow lands at 4n (b1), 4n+1 (tip) and 4n+2 (b2), each mapped at its own height.
        for (const float3& p : {marker.b1, marker.tip, marker.b2}) w.vertex_mm(frame.map(float2(p.x, p.y), p.z));
        for (const float3& corner : frame.corners()) w.vertex_mm(corner);

        for (int wall : {0, 2 * n})
            for (int i = 0; i + 1 < n; ++i)
                w.outline_quad(wall + 2 * i, wall + 2 * i + 1, wall + 2 * i + 3, wall + 2 * i + 2);
        // This cap joins the first pair of e1 with the first pair of e2, and the next line joins
        // the last pairs.
        w.outline_quad(0, 1, 2 * n + 1, 2 * n);
        w.outline_quad(2 * n - 2, 2 * n - 1, 4 * n - 1, 4 * n - 2);
        // The first quad joins the odd vertices of both edges and the second joins the even ones,
        // so these are the faces between the edges at each pair's second and first vertex.
        for (int i = 0; i + 1 < n; ++i) {
            w.outline_quad(2 * i + 1, 2 * i + 3, 2 * n + 2 * i + 3, 2 * n + 2 * i + 1);
            w.outline_quad(2 * i, 2 * i + 2, 2 * n + 2 * i + 2, 2 * n + 2 * i);
        }
        // A repeated vertex makes each triangle a single outlined segment: b1 to tip, then tip to
        // b2.
        w.outline_triangle(4 * n, 4 * n + 1, 4 * n);
        w.outline_triangle(4 * n + 2, 4 * n + 1, 4 * n + 2);
        w.whole_part();
    });
    set_works_mesh_properties(*mesh, TMeshStyle::machining, path_colour, frame.mirrored);
    return mesh;
}

TPlateBounds ArcBounds(IArcCNC& arc) {
    const TArcEdges edges = arc_edges(arc);
    const TDirectionMarker marker = arc_direction_marker(arc);
    TPlateBounds bounds;
    for (const auto* edge : {&edges.e1, &edges.e2})
        for (const float2& p : *edge) bounds.add(p);
    bounds.add(marker.b1);
    bounds.add(marker.b2);
    return bounds;
}

void GenerateArcMesh(TWorksContext& ctx, IArcCNC& arc) {
    run_generator(ctx, "Error: GenerateArcMesh error!", [&] {
        const ComPtr<INMesh> mesh = MakeArcMesh(ctx, arc);
        const TMeshPlacement placement =
            path_mesh_placement(part_frame(*ctx.program), ArcBounds(arc), arc.get_depth(), arc.get_depthEnd());
        place_works_mesh(ctx, *mesh, placement);
    });
}
