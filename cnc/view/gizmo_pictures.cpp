/*
 * Builds the key a gizmo picture depends on from a camera, and keeps up to `most` pictures with
 * the latest used first. Drawing happens only when no kept picture has an equal key.
 */
#include "cnc/view/gizmo_pictures.h"

#include <algorithm>

GizmoLook gizmo_look(const scene::Camera& camera, bool mirror_note) {
    GizmoLook look;
    look.view = camera.view_matrix().m;
    look.style = camera.style;
    look.focal_length = camera.focal_length;
    look.depth_of_view = camera.depth_of_view;
    look.near_plane_bias = camera.near_plane_bias;
    look.scene_scale = camera.scene_scale;
    look.mirror_note = mirror_note;
    return look;
}

const scene::RgbaImage& GizmoPictures::picture(const GizmoLook& look, const std::function<scene::RgbaImage()>& draw) {
    const auto same = std::find_if(_kept.begin(), _kept.end(), [&](const Kept& k) { return k.look == look; });
    if (same != _kept.end()) {
        // A hit moves to the front and the newer entries shift back one place, which keeps the
        // list ordered by last use.
        std::rotate(_kept.begin(), same, same + 1);
        return _kept.front().picture;
    }
    Kept made{look, draw()};
    // When the list is full, the least recently used entry at the back makes room. The new picture
    // is drawn before anything is dropped.
    if (_kept.size() == most) _kept.pop_back();
    _kept.insert(_kept.begin(), std::move(made));
    return _kept.front().picture;
}
