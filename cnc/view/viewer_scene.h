#pragma once
// The scene components of the 3-D view, without any widget: the model scene with its layers,
// the materials and fonts, the main camera and one saved camera per view, and the axes gizmo in a
// scene of its own, drawn off-screen into a sprite in the lower left corner. The viewer frame
// shows it; pictures are rendered from it without a window.
#include <array>

#include "cnc/editor/editor_interfaces.h"
#include "cnc/view/gizmo_pictures.h"
#include "cnc/view/gl_painter.h"
#include "cnc/view/scene_font.h"
#include "cnc/view/work_values.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/picking.h"
#include "platform/scene/qt/scene_drawing.h"

class TViewerScene : public scene::Drawing {
public:
    TViewerScene();
    TViewerScene(const TViewerScene&) = delete;
    TViewerScene& operator=(const TViewerScene&) = delete;

    // The model scene: the root holds `dummy` (the painted layers) and the gizmo's sprite.
    scene::Scene scene;
    scene::Group& dummy;
    scene::Group& works;
    scene::Group& dum_dim;
    scene::Group& dum_plate_edges;
    scene::Group& dum_plate;
    scene::Cube& plate;
    scene::Group& arrows;  // in-scene axis arrows, hidden
    scene::FlatText& TextX;
    scene::FlatText& TextY;
    scene::FlatText& TextZ;
    scene::Group& dum_line_helper;
    scene::Polyline& snap_dimension_line;
    scene::Sprite& FHud;
    scene::MaterialLibrary materials;
    SceneFont font_gl;
    scene::Color background;

    scene::Camera camera;
    scene::Camera camera_arrows;
    // The saved camera of each view, in the order of TViewFrom.
    std::array<scene::Camera, 7> saved_cameras;
    scene::Camera camTemp_per_arrow;  // the gizmo camera that follows perspective rotations

    // The gizmo.
    scene::Scene GLSceneAxess;
    scene::Group& DummyAxess;
    scene::FlatText& TextArrowX;
    scene::FlatText& TextArrowY;
    scene::FlatText& TextArrowZ;
    scene::FlatText& TextMirrorInfo;
    SceneFont gizmo_font;

    // A painter record filled with these components.
    TGLPainter painter();
    // Board, works and edges (inside one update of the scene), then the dimension layer.
    void refresh_opengl_view(const ComPtr<IEditorCNC>& editor);
    void refresh_opengl_view_dimensions(const ComPtr<IEditorCNC>& editor);
    // Shows the view: its saved camera becomes the main one and the gizmo turns to it.
    void show_view(TViewFrom view, const ComPtr<IProgramCNC>& program);
    // Keeps the main camera as the view's saved camera and in the program's stored camera.
    void save_camera(TViewFrom view, IProgramCNC& program);
    // The gizmo is drawn again before the next frame.
    void gizmo_changed() { _gizmo_dirty = true; }

    // What lies under a view point (pixels of a view of that size).
    scene::PickHit pick(scene::Viewport view, double x, double y);

    // scene::Drawing: the gizmo when it changed, then the scene.
    void draw(scene::Renderer& renderer, scene::Viewport view) override;
    // The same with the gizmo's picture taken from `pictures` where they hold its look; one drawn
    // anew goes there, drawn in a target the caller keeps from frame to frame (gizmo_size square,
    // gizmo_samples per pixel): making one per frame costs more than drawing the gizmo.
    void draw(scene::Renderer& renderer, scene::Viewport view, GizmoPictures& pictures,
              scene::OffscreenTarget& gizmo_target);

private:
    // The labels turned to face the gizmo camera, before the gizmo is drawn or looked up.
    void turn_gizmo_labels();
    // The gizmo drawn into the target, which is bound.
    scene::RgbaImage draw_gizmo(scene::Renderer& renderer, scene::OffscreenTarget& target);
    void draw_view(scene::Renderer& renderer, scene::Viewport view);

    scene::Picker _picker;
    WorksMemory _works_memory;
    bool _gizmo_dirty = true;
};

// The background of the view: BGR $FBEAD9 as the form stores it.
inline constexpr int32_t viewer_background_bgr = 16509657;
inline constexpr int gizmo_size = 200;
// Small enough to smooth the gizmo's letters on any renderer.
inline constexpr int gizmo_samples = 4;
