#pragma once
// What the renderer sends to OpenGL, gathered from scene objects on the CPU: vertex lists in
// world coordinates, one run per line style, per material and per font and colour, so that a
// whole layer draws with a few calls.
#include <cstdint>
#include <vector>

#include "platform/scene/material.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene_object.h"

namespace scene {

struct LineStyle {
    Color color;
    float width = 1;
    uint16_t stipple = 0xFFFF;
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// One object's share of a run: the indices it draws (for texts, the vertices), the vertices they
// use, and its bounds, so that a frame drawing part of the view passes over what lies outside.
struct Piece {
    uint32_t first = 0, count = 0;
    uint32_t first_vertex = 0, vertices = 0;
    Box bounds;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Indices that end one polyline of a run and start the next.
inline constexpr uint32_t restart_index = 0xFFFFFFFF;

struct LineRun {
    LineStyle style;
    std::vector<float> xyz;
    std::vector<uint32_t> indices;  // line strips, separated by restart_index
    std::vector<Piece> pieces;
    friend bool operator==(const LineRun&, const LineRun&) = default;
};

struct SolidRun {
    MaterialRef material;
    std::vector<float> xyz, normals;
    std::vector<uint32_t> indices;  // triangles
    std::vector<Piece> pieces;
    friend bool operator==(const SolidRun&, const SolidRun&) = default;  // materials by identity
};

struct TextRun {
    const BitmapFont* font = nullptr;
    Color color;
    std::vector<float> xyz, uv;  // triangles
    std::vector<Piece> pieces;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Renderer::Batch {
    std::vector<LineRun> lines;
    std::vector<SolidRun> solids;
    std::vector<TextRun> texts;
    Box bounds;

    // What a group among the children of the batched group added, piece by piece in the order
    // of its objects: a batch filled again takes those of a group left as it was from the batch
    // before instead of placing its objects anew.
    struct Added {
        enum Kind : uint8_t { line, solid, text } kind;
        uint32_t run, piece;
    };
    struct Part {
        const Group* group;
        uint64_t revision;
        Mat4 world;
        std::vector<Added> added;
    };
    std::vector<Part> parts;

    // Adds a visible object, placed by its world matrix (groups and sprites add nothing).
    void add(const SceneObject& object, const Mat4& world);
    // Adds the visible objects below the group. The pieces of a child group that `before` (the
    // group's batch filled before) holds at the same revision and place are copied from it.
    void add_subtree(const Group& group, const Mat4& world, const Batch* before = nullptr);
    void clear();
    // Whether the two draw the same (texts in the glyphs their fonts have now).
    bool same_content(const Batch& other) const {
        return lines == other.lines && solids == other.solids && texts == other.texts && bounds == other.bounds;
    }
    // Whether the two have as many runs of each kind, each with lists and pieces of the same
    // lengths: the same works drawn otherwise.
    bool same_layout(const Batch& other) const;
    // How far beyond its bounds the batch may draw, in pixels.
    double pixel_margin() const;
    // Whether it has solids drawn as outlines, which take the width of the lines drawn before.
    bool outlined() const;

private:
    void add(const SceneObject& object, const Mat4& world, Part* part);
    // The part's pieces as `from` holds them, added again in their order.
    void copy(const Batch& from, const Part& was, Part& part);
    LineRun& line_run(const LineStyle& style);
    SolidRun& solid_run(const MaterialRef& material);
    TextRun& text_run(const BitmapFont* font, const Color& color);
};

using Batch = Renderer::Batch;

// How far beyond their bounds the things of a run may draw, in pixels: half a line's width,
// and a pixel for rounding and the smoothing of edges. Outlined solids take the width of the
// lines drawn before them, which only the frame knows: they allow for lines up to
// widest_outline pixels wide.
inline constexpr float widest_outline = 16;
inline double pixel_margin(const LineRun& run) { return run.style.width / 2.0 + 1; }
inline double pixel_margin(const SolidRun& run) {
    return run.material->polygon_mode == PolygonMode::lines ? widest_outline / 2 + 1 : 1;
}
inline double pixel_margin(const TextRun&) { return 1; }

// A material draws in the second pass, over the opaque scene.
bool is_blended(const Material& material);

}  // namespace scene
