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

// Indices that end one polyline of a run and start the next.
inline constexpr uint32_t restart_index = 0xFFFFFFFF;

struct LineRun {
    LineStyle style;
    std::vector<float> xyz;
    std::vector<uint32_t> indices;  // line strips, separated by restart_index
};

struct SolidRun {
    MaterialRef material;
    std::vector<float> xyz, normals;
    std::vector<uint32_t> indices;  // triangles
};

struct TextRun {
    const BitmapFont* font = nullptr;
    Color color;
    std::vector<float> xyz, uv;  // triangles
};

struct Renderer::Batch {
    std::vector<LineRun> lines;
    std::vector<SolidRun> solids;
    std::vector<TextRun> texts;
    Box bounds;

    // Adds a visible object, placed by its world matrix (groups and sprites add nothing).
    void add(const SceneObject& object, const Mat4& world);
    // Adds the visible objects below the group.
    void add_subtree(const Group& group, const Mat4& world);
    void clear();

private:
    LineRun& line_run(const LineStyle& style);
    SolidRun& solid_run(const MaterialRef& material);
    TextRun& text_run(const BitmapFont* font, const Color& color);
};

using Batch = Renderer::Batch;

// A material draws in the second pass, over the opaque scene.
bool is_blended(const Material& material);

}  // namespace scene
