#pragma once
// The axes gizmo's pictures for views drawn without a window, kept by what they depend on. Every
// picture of an export shows a gizmo, nearly always one of a few looks, and drawing one with its
// samples makes a software rasterizer compile shaders of their own: most of a one-panel run.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/rgba_image.h"

// What the gizmo's picture depends on: the camera it is seen through and whether it shows the
// mirror note. The rest of the gizmo is fixed when its scene is made.
struct GizmoLook {
    std::array<double, 16> view{};
    scene::CameraStyle style = scene::CameraStyle::perspective;
    double focal_length = 0, depth_of_view = 0, near_plane_bias = 0, scene_scale = 0;
    bool mirror_note = false;

    bool operator==(const GizmoLook&) const = default;
};

GizmoLook gizmo_look(const scene::Camera& camera, bool mirror_note);

class GizmoPictures {
public:
    // The picture of that look: one kept, or the one `draw` makes, kept from then on. Only
    // pictures of one drawing context kind belong together (the headless one).
    const scene::RgbaImage& picture(const GizmoLook& look, const std::function<scene::RgbaImage()>& draw);

private:
    struct Kept {
        GizmoLook look;
        scene::RgbaImage picture;
    };
    // The latest used first; a perspective view may turn to any number of looks.
    static constexpr std::size_t most = 16;
    std::vector<Kept> _kept;
};
