#include "platform/scene/render_batch.h"

#include "platform/scene/unit_shapes.h"

namespace scene {

namespace {

void push(std::vector<float>& out, const Vec3& p) {
    out.push_back(static_cast<float>(p.x));
    out.push_back(static_cast<float>(p.y));
    out.push_back(static_cast<float>(p.z));
}

}  // namespace

bool is_blended(const Material& material) { return material.blending != Blending::opaque; }

LineRun& Batch::line_run(const LineStyle& style) {
    // Recent runs first: consecutive objects mostly share a style.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->style == style) return *it;
    lines.push_back({style, {}});
    return lines.back();
}

SolidRun& Batch::solid_run(const MaterialRef& material) {
    for (auto it = solids.rbegin(); it != solids.rend(); ++it)
        if (it->material == material) return *it;
    solids.push_back({material, {}, {}, {}});
    return solids.back();
}

TextRun& Batch::text_run(const BitmapFont* font, const Color& color) {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (it->font == font && it->color == color) return *it;
    texts.push_back({font, color, {}, {}});
    return texts.back();
}

void Batch::add(const SceneObject& object, const Mat4& world) {
    if (const Polyline* line = object.as<Polyline>()) {
        if (line->nodes.size() < 2) return;
        LineRun& run = line_run({line->color, line->width, line->stipple, line->antialiased});
        Vec3 previous = world.transform_point(line->nodes.front());
        bounds.add(previous);
        for (std::size_t i = 1; i < line->nodes.size(); ++i) {
            const Vec3 p = world.transform_point(line->nodes[i]);
            push(run.xyz, previous);
            push(run.xyz, p);
            bounds.add(p);
            previous = p;
        }
    } else if (const Solid* solid = object.as<Solid>()) {
        const Mat4 shape = shape_matrix(*solid, world);
        const Mat4 normals = normal_matrix(shape);
        const Mesh& mesh = unit_mesh(object.kind());
        SolidRun& run = solid_run(solid->material ? solid->material : default_material());
        const auto base = static_cast<uint32_t>(run.xyz.size() / 3);
        for (std::size_t i = 0; i < mesh.positions.size(); i += 3) {
            const Vec3 p = shape.transform_point({mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]});
            push(run.xyz, p);
            push(run.normals, normalized(
                                  normals.transform_direction({mesh.normals[i], mesh.normals[i + 1], mesh.normals[i + 2]}),
                                  {0, 0, 1}));
        }
        for (uint32_t index : mesh.indices) run.indices.push_back(base + index);
        bounds.merge(unit_bounds(object.kind()).transformed(shape));
    } else if (const FlatText* text = object.as<FlatText>()) {
        if (!text->font) return;
        TextRun& run = text_run(text->font, text->color);
        for (const GlyphQuad& q : text->font->layout(text->text, text->h_align, text->v_align)) {
            const Vec3 a = world.transform_point({q.x0, q.y0, 0});
            const Vec3 b = world.transform_point({q.x1, q.y0, 0});
            const Vec3 c = world.transform_point({q.x1, q.y1, 0});
            const Vec3 d = world.transform_point({q.x0, q.y1, 0});
            for (const Vec3& p : {a, b, c, a, c, d}) {
                push(run.xyz, p);
                bounds.add(p);
            }
            run.uv.insert(run.uv.end(), {q.u0, q.v0, q.u1, q.v0, q.u1, q.v1, q.u0, q.v0, q.u1, q.v1, q.u0, q.v1});
        }
    }
}

void Batch::add_subtree(const Group& group, const Mat4& world) {
    for_each_visible_object(group, world, [&](const SceneObject& object, const Mat4& m) { add(object, m); });
}

void Batch::clear() {
    lines.clear();
    solids.clear();
    texts.clear();
    bounds = Box{};
}

}  // namespace scene
