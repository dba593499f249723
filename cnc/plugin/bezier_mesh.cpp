/*
 * Builds the mesh of a Bézier cut. The tool's centre line is flattened into curve_steps segments,
 * a full tool disc is drawn at the start and a half disc round the end of the band, and every
 * point becomes a top/bottom vertex pair. bezier_shape is shared by MakeBezierMesh and
 * BezierBounds, so the mesh and the placement bounds are built from the same shape.
 * GenerateBezierMesh places the mesh inside the generator's error scope.
 */
#include "cnc/plugin/bezier_mesh.h"

#include <vector>

#include "base/curve_flattening.h"
#include "cnc/model/cut_geometry.h"

namespace {

// The curve is split into 64 segments, which gives 65 centre points indexed 0 to curve_steps.
constexpr int curve_steps = 64;
constexpr int circle_segments = 20;
// Step in radians for the half circle, which is flattened over pi.
constexpr double end_step = 0.18;

// The curve flattened, the tool's circle at the start and the half circle round the end.
struct TBezierShape {
    std::vector<float2> centre_line;
    float2 start_centre;
    std::vector<float2> start_circle;
    float2 end_centre;
    std::vector<float2> end_half_circle;
    double radius = 0;
};

TBezierShape bezier_shape(IBezierCNC& curve) {
    const double th = curve.get_thicknes();
    const TCorrection corr = curve.get_workingCorrection();
    TBezierShape s;
    s.radius = th / 2;
    s.centre_line = flatten_bezier(curve.get_origin_pointStart(), curve.get_origin_P2(), curve.get_origin_P3(),
                                   curve.get_origin_pointEnd(), curve_steps);
    const auto& c = s.centre_line;
    // The start disc is centred half a thickness away from the first centre point, on the side the
    // correction gives.
    s.start_centre = offset_point(c[0], c[1], corr, th / 2);
    s.start_circle = flatten_circle(s.start_centre, th / 2, circle_segments);
    // The corners of the last centre-line segment's band are used: the end half circle is centred
    // between c3 and c4 and runs from c3 through pi round the end.
    const auto end = band_corners(c[curve_steps - 1], c[curve_steps], corr, th);
    s.end_centre = midpoint(end.c3, end.c4);
    s.end_half_circle = flatten_arc(end.c3, s.end_centre, single_pi, end_step);
    return s;
}

}  // namespace

ComPtr<INMesh> MakeBezierMesh(TWorksContext& ctx, IBezierCNC& curve) {
    const TPartFrame frame = part_frame(*ctx.program);
    const double Gz = frame.G.z;
    const double depth = curve.get_depth();
    const double depth_end = curve.get_depthEnd();
    // The depth change is spread over 64 intervals, so centre point 64 reaches depth_end. For
    // example, depth 5 and depth_end 13 give step 0.125.
    const double step = (depth_end - depth) / curve_steps;
    TBezierShape shape = bezier_shape(curve);

    ComPtr<INMesh> mesh = new_works_mesh(ctx);
    fill_works_mesh(*mesh, [=, shape = std::move(shape)](TMeshWriter& w) {
        const int circle = static_cast<int>(shape.start_circle.size());
        const int half_circle = static_cast<int>(shape.end_half_circle.size());
        // Vertices are two per point of each list, plus the two centre pairs, plus the 4 corners.
        // Triangles are two per disc piece, and quads are 64 wall pieces plus one per disc piece.
        w.reserve(2 * (static_cast<int>(shape.centre_line.size()) + circle + half_circle + 2) + 4,
                  2 * (circle - 1 + half_circle - 1), curve_steps + circle - 1 + half_circle - 1);
        // The top goes at an even index and the bottom at the next odd one, both mapped through
        // the frame.
        auto pair = [&](const float2& p, double bottom) {
            w.vertex_mm(frame.map(p, Gz));
            w.vertex_mm(frame.map(p, bottom));
        };
        for (size_t i = 0; i < shape.centre_line.size(); ++i)
            pair(shape.centre_line[i], Gz - depth - static_cast<double>(i) * step);
        // Each group's first vertex index is recorded before it is written, so the disc faces can
        // address it.
        const int start_circle = w.vertex_count();
        for (const float2& p : shape.start_circle) pair(p, Gz - depth);
        const int start_centre = w.vertex_count();
        // The start disc sits flat at the start depth and the end disc at the end depth, unlike
        // the sloping centre wall.
        pair(shape.start_centre, Gz - depth);
        const int end_half_circle = w.vertex_count();
        for (const float2& p : shape.end_half_circle) pair(p, Gz - depth_end);
        const int end_centre = w.vertex_count();
        pair(shape.end_centre, Gz - depth_end);
        for (const float3& corner : frame.corners()) w.vertex_mm(corner);

        // A wall piece joins pair v with the next pair: top, bottom, next bottom, next top.
        auto wall_piece = [&](int v) { w.outline_quad(v, v + 1, v + 3, v + 2); };
        for (int i = 0; i < curve_steps; ++i) wall_piece(2 * i);
        // Wall, top and bottom of the discs, piece by piece.
        auto disc = [&](int first, int points, int centre) {
            // A disc of p points has p - 1 pieces. Each piece fans one triangle from the centre's
            // top vertex and one from its bottom vertex, so the disc is closed above and below.
            for (int v = first; v < first + 2 * (points - 1); v += 2) {
                wall_piece(v);
                w.outline_triangle(centre, v, v + 2);
                w.outline_triangle(centre + 1, v + 1, v + 3);
            }
        };
        disc(start_circle, static_cast<int>(shape.start_circle.size()), start_centre);
        disc(end_half_circle, static_cast<int>(shape.end_half_circle.size()), end_centre);
        w.whole_part();
    });
    set_works_mesh_properties(*mesh, TMeshStyle::machining, path_colour, frame.mirrored);
    return mesh;
}

TPlateBounds BezierBounds(IBezierCNC& curve) {
    const TBezierShape shape = bezier_shape(curve);
    TPlateBounds bounds;
    for (const float2& p : shape.centre_line) bounds.add(p);
    for (const float2& p : shape.start_circle) bounds.add(p);
    // The bounds use a full circle round the end centre, which reaches further than the half
    // circle that is drawn.
    for (const float2& p : flatten_circle(shape.end_centre, shape.radius, circle_segments)) bounds.add(p);
    return bounds;
}

void GenerateBezierMesh(TWorksContext& ctx, IBezierCNC& curve) {
    run_generator(ctx, "Error: GenerateBezierMesh error!", [&] {
        const ComPtr<INMesh> mesh = MakeBezierMesh(ctx, curve);
        const TMeshPlacement placement =
            path_mesh_placement(part_frame(*ctx.program), BezierBounds(curve), curve.get_depth(), curve.get_depthEnd());
        place_works_mesh(ctx, *mesh, placement);
    });
}
