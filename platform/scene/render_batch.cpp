#include "platform/scene/render_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/unit_shapes.h"

namespace scene {

namespace {

void push(std::vector<float>& out, const Vec3& p) {
    out.insert(out.end(), {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
}

// The upper 3x3 block and the translation of a placement, in single precision for speed.
struct Affine {
    float m[12];
    explicit Affine(const Mat4& t) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) m[r * 4 + c] = static_cast<float>(t.at(r, c));
    }
    void point(const float* p, float* out) const {
        for (int r = 0; r < 3; ++r) out[r] = m[r * 4] * p[0] + m[r * 4 + 1] * p[1] + m[r * 4 + 2] * p[2] + m[r * 4 + 3];
    }
    void direction(const float* d, float* out) const {
        for (int r = 0; r < 3; ++r) out[r] = m[r * 4] * d[0] + m[r * 4 + 1] * d[1] + m[r * 4 + 2] * d[2];
        const float l = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        if (l > 0)
            for (int i = 0; i < 3; ++i) out[i] /= l;
    }
};

}  // namespace

bool is_blended(const Material& material) { return material.blending != Blending::opaque; }

LineRun& Batch::line_run(const LineStyle& style) {
    // Recent runs first: consecutive objects mostly share a style.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->style == style) return *it;
    lines.push_back({style, {}, {}, {}});
    return lines.back();
}

SolidRun& Batch::solid_run(const MaterialRef& material) {
    for (auto it = solids.rbegin(); it != solids.rend(); ++it)
        if (it->material == material) return *it;
    solids.push_back({material, {}, {}, {}, {}});
    return solids.back();
}

TextRun& Batch::text_run(const BitmapFont* font, const Color& color) {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (it->font == font && it->color == color) return *it;
    texts.push_back({font, color, {}, {}, {}});
    return texts.back();
}

void Batch::add(const SceneObject& object, const Mat4& world) {
    if (const Polyline* line = object.as<Polyline>()) {
        if (line->nodes.size() < 2) return;
        LineRun& run = line_run({line->color, line->width, line->stipple});
        if (!run.indices.empty()) run.indices.push_back(restart_index);
        auto next = static_cast<uint32_t>(run.xyz.size() / 3);
        Piece piece{static_cast<uint32_t>(run.indices.size()), static_cast<uint32_t>(line->nodes.size()), next,
                    static_cast<uint32_t>(line->nodes.size()), {}};
        for (const Vec3& node : line->nodes) {
            const Vec3 p = world.transform_point(node);
            push(run.xyz, p);
            piece.bounds.add(p);
            run.indices.push_back(next++);
        }
        bounds.merge(piece.bounds);
        run.pieces.push_back(piece);
    } else if (const Solid* solid = object.as<Solid>()) {
        const Mat4 shape = shape_matrix(*solid, world);
        const Affine place(shape);
        const Affine turn(normal_matrix(shape));
        const Mesh& mesh = unit_mesh(object.kind());
        SolidRun& run = solid_run(solid->material ? solid->material : default_material());
        const auto base = static_cast<uint32_t>(run.xyz.size() / 3);
        const std::size_t n = mesh.positions.size();
        run.xyz.resize(run.xyz.size() + n);
        run.normals.resize(run.normals.size() + n);
        float* xyz = run.xyz.data() + base * 3;
        float* normal = run.normals.data() + base * 3;
        for (std::size_t i = 0; i < n; i += 3) {
            place.point(&mesh.positions[i], xyz + i);
            turn.direction(&mesh.normals[i], normal + i);
        }
        run.pieces.push_back({static_cast<uint32_t>(run.indices.size()), static_cast<uint32_t>(mesh.indices.size()),
                              base, static_cast<uint32_t>(n / 3), unit_bounds(object.kind()).transformed(shape)});
        const std::size_t at = run.indices.size();
        run.indices.resize(at + mesh.indices.size());
        uint32_t* out = run.indices.data() + at;
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) out[i] = base + mesh.indices[i];
        bounds.merge(run.pieces.back().bounds);
    } else if (const FlatText* text = object.as<FlatText>()) {
        if (!text->font) return;
        TextRun& run = text_run(text->font, text->color);
        const auto first = static_cast<uint32_t>(run.xyz.size() / 3);
        Piece piece{first, 0, first, 0, {}};
        for (const GlyphQuad& q : text->font->layout(text->text, text->h_align, text->v_align)) {
            const Vec3 a = world.transform_point({q.x0, q.y0, 0});
            const Vec3 b = world.transform_point({q.x1, q.y0, 0});
            const Vec3 c = world.transform_point({q.x1, q.y1, 0});
            const Vec3 d = world.transform_point({q.x0, q.y1, 0});
            for (const Vec3& p : {a, b, c, a, c, d}) {
                push(run.xyz, p);
                piece.bounds.add(p);
            }
            run.uv.insert(run.uv.end(), {q.u0, q.v0, q.u1, q.v0, q.u1, q.v1, q.u0, q.v0, q.u1, q.v1, q.u0, q.v1});
        }
        piece.count = piece.vertices = static_cast<uint32_t>(run.xyz.size() / 3) - first;
        if (piece.count == 0) return;
        bounds.merge(piece.bounds);
        run.pieces.push_back(piece);
    }
}

void Batch::add_subtree(const Group& group, const Mat4& world) {
    for_each_visible_object(group, world, [&](const SceneObject& object, const Mat4& m) { add(object, m); });
}

double Batch::pixel_margin() const {
    double widest = 1;
    for (const LineRun& run : lines) widest = std::max(widest, scene::pixel_margin(run));
    for (const SolidRun& run : solids) widest = std::max(widest, scene::pixel_margin(run));
    return widest;
}

bool Batch::outlined() const {
    return std::any_of(solids.begin(), solids.end(),
                       [](const SolidRun& run) { return run.material->polygon_mode == PolygonMode::lines; });
}

void Batch::clear() {
    lines.clear();
    solids.clear();
    texts.clear();
    bounds = Box{};
}

}  // namespace scene
