/*
 * Builds a batch by turning scene objects into vertex runs in world coordinates: polylines become
 * line strips, solids become placed copies of unit meshes, and texts become textured glyph
 * triangles. Each object appends to the run of its style, material, or font and colour, records a
 * piece holding its index and vertex spans and its bounds, and grows the batch's bounds. Given a
 * part, add notes which run and piece each object made, so that add_subtree can copy an unchanged
 * child group's pieces from the batch before instead of placing its objects again.
 */
#include "platform/scene/render_batch.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/scene/unit_shapes.h"

namespace scene {

namespace {

void push(std::vector<float>& out, const Vec3& p) {
    out.insert(out.end(), {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
}

// The upper 3x3 block and the translation of a placement, in single precision for speed.
struct Affine {
    // Row-major, three rows of four: m[r * 4 + 3] holds the translation of row r.
    float m[12];
    explicit Affine(const Mat4& t) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) m[r * 4 + c] = static_cast<float>(t.at(r, c));
    }
    void point(const float* p, float* out) const {
        for (int r = 0; r < 3; ++r) out[r] = m[r * 4] * p[0] + m[r * 4 + 1] * p[1] + m[r * 4 + 2] * p[2] + m[r * 4 + 3];
    }
    // Leaves out the translation and scales the result to unit length; a zero vector stays zero
    // rather than dividing by zero.
    void direction(const float* d, float* out) const {
        for (int r = 0; r < 3; ++r) out[r] = m[r * 4] * d[0] + m[r * 4 + 1] * d[1] + m[r * 4 + 2] * d[2];
        const float l = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        if (l > 0)
            for (int i = 0; i < 3; ++i) out[i] /= l;
    }
};

}  // namespace

bool is_blended(const Material& material) { return material.blending != Blending::opaque; }

// The returned reference holds only until the next new run is pushed, since push_back may
// reallocate lines.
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

void Batch::add(const SceneObject& object, const Mat4& world) { add(object, world, nullptr); }

void Batch::add(const SceneObject& object, const Mat4& world, Part* part) {
    // Records the run's position in its vector by pointer difference and the piece just pushed as
    // the last one, so it must run after run.pieces.push_back.
    const auto note = [&](Added::Kind kind, const auto& runs, const auto& run) {
        if (part)
            part->added.push_back({kind, static_cast<uint32_t>(&run - runs.data()),
                                   static_cast<uint32_t>(run.pieces.size() - 1)});
    };
    if (const Polyline* line = object.as<Polyline>()) {
        // A polyline with fewer than two nodes draws nothing and adds no piece.
        if (line->nodes.size() < 2) return;
        LineRun& run = line_run({line->color, line->width, line->stipple});
        // The restart index goes only between strips, never before the first one.
        if (!run.indices.empty()) run.indices.push_back(restart_index);
        auto next = static_cast<uint32_t>(run.xyz.size() / 3);
        // For example, with a run already holding a 3-node line (indices 0 1 2), a 2-node line
        // pushes the restart at index 3 and gets first 4, count 2, first_vertex 3, and indices 3
        // 4.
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
        note(Added::line, lines, run);
    } else if (const Solid* solid = object.as<Solid>()) {
        // The unit mesh of the object's kind is placed by the shape matrix, and its normals are
        // turned by that matrix's normal matrix.
        const Mat4 shape = shape_matrix(*solid, world);
        const Affine place(shape);
        const Affine turn(normal_matrix(shape));
        const Mesh& mesh = unit_mesh(object.kind());
        SolidRun& run = solid_run(solid->material ? solid->material : default_material());
        const auto base = static_cast<uint32_t>(run.xyz.size() / 3);
        // n counts floats, three per vertex, so the loop steps by three and n / 3 is the vertex
        // count; normals are read at the same offsets as positions.
        const std::size_t n = mesh.positions.size();
        run.xyz.resize(run.xyz.size() + n);
        run.normals.resize(run.normals.size() + n);
        float* xyz = run.xyz.data() + base * 3;
        float* normal = run.normals.data() + base * 3;
        for (std::size_t i = 0; i < n; i += 3) {
            place.point(&mesh.positions[i], xyz + i);
            turn.direction(&mesh.normals[i], normal + i);
        }
        // The piece's bounds are the unit shape's bounds transformed, not gathered from the placed
        // vertices.
        run.pieces.push_back({static_cast<uint32_t>(run.indices.size()), static_cast<uint32_t>(mesh.indices.size()),
                              base, static_cast<uint32_t>(n / 3), unit_bounds(object.kind()).transformed(shape)});
        const std::size_t at = run.indices.size();
        run.indices.resize(at + mesh.indices.size());
        uint32_t* out = run.indices.data() + at;
        // Mesh indices start at zero, so each is moved by base: with base 24, mesh index 5 becomes
        // 29.
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) out[i] = base + mesh.indices[i];
        bounds.merge(run.pieces.back().bounds);
        note(Added::solid, solids, run);
    } else if (const FlatText* text = object.as<FlatText>()) {
        // A text without a font adds nothing.
        if (!text->font) return;
        TextRun& run = text_run(text->font, text->color);
        const auto first = static_cast<uint32_t>(run.xyz.size() / 3);
        // Texts are drawn as arrays, so first and first_vertex are both vertex positions, and
        // count is set equal to vertices below.
        Piece piece{first, 0, first, 0, {}};
        for (const GlyphQuad& q : text->font->layout(text->text, text->h_align, text->v_align)) {
            const Vec3 a = world.transform_point({q.x0, q.y0, 0});
            const Vec3 b = world.transform_point({q.x1, q.y0, 0});
            const Vec3 c = world.transform_point({q.x1, q.y1, 0});
            const Vec3 d = world.transform_point({q.x0, q.y1, 0});
            // Each glyph quad becomes the two triangles a b c and a c d, and its twelve uv values
            // follow the same six corners.
            for (const Vec3& p : {a, b, c, a, c, d}) {
                push(run.xyz, p);
                piece.bounds.add(p);
            }
            run.uv.insert(run.uv.end(), {q.u0, q.v0, q.u1, q.v0, q.u1, q.v1, q.u0, q.v0, q.u1, q.v1, q.u0, q.v1});
        }
        piece.count = piece.vertices = static_cast<uint32_t>(run.xyz.size() / 3) - first;
        // Text that lays out no glyphs has pushed no vertices, so it adds no piece and leaves the
        // bounds as they were.
        if (piece.count == 0) return;
        bounds.merge(piece.bounds);
        run.pieces.push_back(piece);
        note(Added::text, texts, run);
    }
}

namespace {

// Appends a piece's vertex values (`per` floats a vertex) from one list to another.
void append(std::vector<float>& to, const std::vector<float>& from, const Piece& piece, std::size_t per) {
    const auto first = from.begin() + static_cast<std::ptrdiff_t>(piece.first_vertex * per);
    to.insert(to.end(), first, first + static_cast<std::ptrdiff_t>(piece.vertices * per));
}

// Appends a piece's indices, moved from its first vertex to `first_vertex`.
void append_indices(std::vector<uint32_t>& to, const std::vector<uint32_t>& from, const Piece& piece,
                    uint32_t first_vertex) {
    const auto first = from.begin() + piece.first;
    // When the piece lands at the same vertex offset, its indices are copied as they are. A line
    // piece's span never includes the restart index before it, so every index moved below is a
    // vertex number: from first_vertex 10 to 3, index 12 becomes 5.
    if (piece.first_vertex == first_vertex) {
        to.insert(to.end(), first, first + piece.count);
        return;
    }
    const std::size_t at = to.size();
    to.resize(at + piece.count);
    const uint32_t* in = from.data() + piece.first;
    for (uint32_t i = 0; i < piece.count; ++i) to[at + i] = in[i] - piece.first_vertex + first_vertex;
}

// A run filled again mostly holds what it held: room for that at once, not grown step by step.
void make_room(LineRun& run, const LineRun& before) {
    // Reserving is called for every appended piece but only grows capacity the first time.
    run.xyz.reserve(before.xyz.size());
    run.indices.reserve(before.indices.size());
    run.pieces.reserve(before.pieces.size());
}
void make_room(SolidRun& run, const SolidRun& before) {
    run.xyz.reserve(before.xyz.size());
    run.normals.reserve(before.normals.size());
    run.indices.reserve(before.indices.size());
    run.pieces.reserve(before.pieces.size());
}

// Appends a piece of `source` to `run`, a run of the same style or material, and returns it as
// it lies there.
template <class Run>
Piece appended_piece(Run& run, const Run& source, Piece piece) {
    make_room(run, source);
    if constexpr (std::is_same_v<Run, LineRun>) {
        // Line pieces need the restart index ahead of them, as add puts it, unless the run is
        // still empty.
        if (!run.indices.empty()) run.indices.push_back(restart_index);
    }
    const auto first_vertex = static_cast<uint32_t>(run.xyz.size() / 3);
    append(run.xyz, source.xyz, piece, 3);
    if constexpr (std::is_same_v<Run, SolidRun>) append(run.normals, source.normals, piece, 3);
    append_indices(run.indices, source.indices, piece, first_vertex);
    // The piece's indices now end the run, so its first index is the run's size less its count.
    piece.first = static_cast<uint32_t>(run.indices.size()) - piece.count;
    piece.first_vertex = first_vertex;
    return piece;
}

}  // namespace

// Replays the old part's entries in order, each into the run of this batch with the same style or
// material, which is created if needed, and records the new positions in part. Only line and solid
// entries are handled, which add_subtree ensures by never copying parts with text pieces.
void Batch::copy(const Batch& from, const Part& was, Part& part) {
    const auto place = [&](const auto& runs, auto& run, const auto& source, const Added& a) {
        const Piece piece = appended_piece(run, source, source.pieces[a.piece]);
        bounds.merge(piece.bounds);
        run.pieces.push_back(piece);
        part.added.push_back({a.kind, static_cast<uint32_t>(&run - runs.data()),
                              static_cast<uint32_t>(run.pieces.size() - 1)});
    };
    for (const Added& a : was.added) {
        if (a.kind == Added::line) {
            const LineRun& source = from.lines[a.run];
            place(lines, line_run(source.style), source, a);
        } else {  // solids: parts with texts are never copied
            const SolidRun& source = from.solids[a.run];
            place(solids, solid_run(source.material), source, a);
        }
    }
}

void Batch::add_subtree(const Group& group, const Mat4& world, const Batch* before) {
    // The parts of the batch before, by group: a few dozen, looked up once each.
    std::vector<const Part*> kept;
    // Sorted by group pointer, so that held can look each group up by binary search.
    if (before) {
        for (const Part& p : before->parts) kept.push_back(&p);
        std::sort(kept.begin(), kept.end(), [](const Part* a, const Part* b) { return a->group < b->group; });
    }
    const auto held = [&](const Group* g) -> const Part* {
        const auto at = std::lower_bound(kept.begin(), kept.end(), g,
                                         [](const Part* p, const Group* key) { return p->group < key; });
        return at != kept.end() && (*at)->group == g ? *at : nullptr;
    };
    for (const auto& child : group.children()) {
        if (!child->visible) continue;
        const Mat4 child_world = world * child->local_matrix();
        const Group* g = child->as<Group>();
        // Objects directly under the group belong to no part and are always placed anew.
        if (!g) {
            add(*child, child_world, nullptr);
            continue;
        }
        Part part{g, g->revision(), child_world, {}};
        // A group's revision changes with whatever is added or deleted below it, and is never
        // given to another: one of the same revision and place draws what it drew.
        const Part* was = g->revision() ? held(g) : nullptr;
        // The world matrices must match exactly, and text pieces rule out a copy, since their
        // glyphs follow the font as it is now.
        const bool same = was && was->revision == part.revision && was->world.m == child_world.m &&
                          std::none_of(was->added.begin(), was->added.end(),
                                       [](const Added& a) { return a.kind == Added::text; });
        if (same)
            copy(*before, *was, part);
        else
            for_each_visible_object(*g, child_world,
                                    [&](const SceneObject& object, const Mat4& m) { add(object, m, &part); });
        // A part is recorded whether copied or placed anew, so the next refill can copy from it.
        parts.push_back(std::move(part));
    }
}

namespace {

// Only sizes are compared: styles, materials, and values may all differ.
bool same_lengths(const LineRun& a, const LineRun& b) {
    return a.xyz.size() == b.xyz.size() && a.indices.size() == b.indices.size() && a.pieces.size() == b.pieces.size();
}
bool same_lengths(const SolidRun& a, const SolidRun& b) {
    return a.xyz.size() == b.xyz.size() && a.normals.size() == b.normals.size() &&
           a.indices.size() == b.indices.size() && a.pieces.size() == b.pieces.size();
}
bool same_lengths(const TextRun& a, const TextRun& b) {
    return a.xyz.size() == b.xyz.size() && a.uv.size() == b.uv.size() && a.pieces.size() == b.pieces.size();
}
template <class Run>
bool same_lengths(const std::vector<Run>& a, const std::vector<Run>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Run& x, const Run& y) { return same_lengths(x, y); });
}

}  // namespace

// The runs are compared pairwise in order, so runs of the same sizes listed in another order fail.
bool Batch::same_layout(const Batch& other) const {
    return same_lengths(lines, other.lines) && same_lengths(solids, other.solids) && same_lengths(texts, other.texts);
}

double Batch::pixel_margin() const {
    // Starting at 1 covers texts, whose margin is always 1. For example, a line run 6 wide gives
    // 4, and an outlined solid gives 9.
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
    parts.clear();
    // An empty Box, so that the next merge starts the bounds afresh.
    bounds = Box{};
}

}  // namespace scene
