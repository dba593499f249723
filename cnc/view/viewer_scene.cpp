/*
 * Builds and draws the 3-D viewer's scenes. The constructor creates the model scene (the painted
 * layers under `dummy`, plus the `FHud` sprite at the root) and a separate gizmo scene holding
 * three coloured arrows, a ball and labels. `painter()` hands out a `TGLPainter` record of
 * pointers into these members, which the refresh and `show_view` calls use to paint. Each draw
 * first brings the gizmo image up to date when `_gizmo_dirty` is set, either by rendering it
 * off-screen or by taking it from `GizmoPictures`, then puts it on the sprite and renders the
 * model scene. `show_view` and `save_camera` move the main camera to and from `saved_cameras` and
 * the program's stored camera.
 */
#include "cnc/view/viewer_scene.h"

#include "cnc/model/program_globals.h"
#include "cnc/view/bgr_colour.h"
#include "cnc/view/scene_materials.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/qt/qt_bitmap_font.h"

namespace {

// The dimension texts: the characters from the blank to "}", and the diameter sign.
QString dimension_characters() { return scene::character_range(U' ', U'}') + QString::fromUcs4(U"\u00D8", 1); }

// Length of each gizmo arrow in gizmo scene units; the labels sit 0.05 beyond its tip, at 0.30.
constexpr double gizmo_arrow = 0.25;
constexpr double gizmo_label_scale = 0.002;  // one font pixel is one view pixel of the gizmo

// Ambient and diffuse are black, so the part's colour comes from its emission and is not shaded by
// the scene's ambient and diffuse lighting.
scene::MaterialRef glowing(const scene::Color& colour) {
    scene::Material m;
    m.front.ambient = m.front.diffuse = {0, 0, 0, 1};
    m.front.emission = colour;
    return std::make_shared<const scene::Material>(m);
}

// The label keeps a pointer to the font's inner font, so `font` must outlive the label. Two-sided
// text stays readable when the camera looks at it from behind.
void set_label(scene::FlatText& label, SceneFont& font, const char* text, const scene::Vec3& at,
               const scene::Color& colour) {
    label.text = text;
    label.font = &font.font();
    label.color = colour;
    label.h_align = scene::HAlign::centre;
    label.v_align = scene::VAlign::centre;
    label.two_sided = true;
    label.position = at;
    label.scale = {gizmo_label_scale, gizmo_label_scale, gizmo_label_scale};
}

// One arrow of the gizmo: a line from the centre and a cone at its tip.
void add_gizmo_arrow(scene::Group& group, const scene::Vec3& axis, const scene::Color& colour) {
    scene::Polyline& line = group.add<scene::Polyline>();
    // Runs from the gizmo's origin to `axis` times 0.25, which is where the cone is placed.
    line.nodes = {{}, axis * gizmo_arrow};
    line.color = colour;
    line.width = 2;
    line.antialiased = true;
    scene::Cone& tip = group.add<scene::Cone>();
    tip.position = axis * gizmo_arrow;
    tip.point_along(axis);
    // The cone is narrower across (0.03) than along its axis (0.05), so it reads as a pointed tip.
    tip.scale = {0.03, 0.03, 0.05};
    tip.material = glowing(colour);
}

}  // namespace

// Members are initialised in declaration order, so `scene` and `GLSceneAxess` exist before the
// reference members that add children to their roots. Each `add` returns the new child, and
// `dummy` is added to the root before `FHud`.
TViewerScene::TViewerScene()
    : dummy(scene.root.add<scene::Group>()),
      works(dummy.add<scene::Group>()),
      dum_dim(dummy.add<scene::Group>()),
      dum_plate_edges(dummy.add<scene::Group>()),
      dum_plate(dummy.add<scene::Group>()),
      plate(dum_plate.add<scene::Cube>()),
      arrows(dummy.add<scene::Group>()),
      TextX(arrows.add<scene::FlatText>()),
      TextY(arrows.add<scene::FlatText>()),
      TextZ(arrows.add<scene::FlatText>()),
      dum_line_helper(dummy.add<scene::Group>()),
      snap_dimension_line(dum_line_helper.add<scene::Polyline>()),
      FHud(scene.root.add<scene::Sprite>()),
      font_gl("Arial", dimension_characters()),
      background(colour_from_bgr(viewer_background_bgr)),
      DummyAxess(GLSceneAxess.root.add<scene::Group>()),
      TextArrowX(DummyAxess.add<scene::FlatText>()),
      TextArrowY(DummyAxess.add<scene::FlatText>()),
      TextArrowZ(DummyAxess.add<scene::FlatText>()),
      TextMirrorInfo(DummyAxess.add<scene::FlatText>()),
      gizmo_font("Arial", scene::character_range(U' ', U'~'), true) {
    // The library is filled before the board material is looked up by index below.
    fill_scene_materials(materials);
    // The large layers draw from caches until they are rebuilt. The works layer holds batched
    // groups of neighbouring elements, drawn in the order of the one layer they make up: which
    // of two works' lines shows where they lie on one another does not depend on the groups.
    dum_dim.batched = dum_plate_edges.batched = true;
    works.drawn_as_one_batch = true;
    plate.material = materials.at(board_material_index);
    // The board is not pickable, so a pick under the view hits works or dimensions rather than the
    // plate.
    plate.pickable = false;
    arrows.visible = false;
    snap_dimension_line.visible = false;
    snap_dimension_line.pickable = false;
    snap_dimension_line.antialiased = true;
    snap_dimension_line.width = 2;
    // The snap line starts as a unit segment along y, 0.018 above the zero plane, and stays hidden
    // until it is needed.
    snap_dimension_line.nodes = {{0, 0, 0.018}, {0, 1, 0.018}};
    // The sprite is `gizmo_size` pixels square, the same size as the off-screen gizmo image placed
    // on it.
    FHud.width = FHud.height = gizmo_size;
    FHud.pickable = false;
    font_gl.set_size_points(100);

    camera.style = scene::CameraStyle::perspective;
    // The very deep view keeps the far plane from clipping large boards. The camera aims at
    // `dummy`, the parent of all painted layers.
    camera.depth_of_view = 1e8;
    camera.focal_length = 1000;
    camera.near_plane_bias = 0.01;
    camera.target = &dummy;
    camera_arrows.depth_of_view = 200;
    camera_arrows.focal_length = 50;
    camera_arrows.scene_scale = 24;

    // The gizmo: three arrows, their labels, a ball where they meet, and the mirror note.
    gizmo_font.set_size_points(15);
    const scene::Color red{1, 0, 0, 1}, green{0, 0.6f, 0, 1}, blue{0, 0, 1, 1};
    add_gizmo_arrow(DummyAxess, {1, 0, 0}, red);
    add_gizmo_arrow(DummyAxess, {0, 1, 0}, green);
    add_gizmo_arrow(DummyAxess, {0, 0, 1}, blue);
    scene::Sphere& ball = DummyAxess.add<scene::Sphere>();
    ball.scale = {0.03, 0.03, 0.03};
    ball.material = glowing({0.3f, 0.3f, 0.3f, 1});
    // 0.25 + 0.05 = 0.30 from the centre along each axis.
    const double label_at = gizmo_arrow + 0.05;
    set_label(TextArrowX, gizmo_font, "X", {label_at, 0, 0}, red);
    set_label(TextArrowY, gizmo_font, "Y", {0, label_at, 0}, green);
    set_label(TextArrowZ, gizmo_font, "Z", {0, 0, label_at}, blue);
    // The mirror note sits below and to the right of the ball. It is shown only while
    // `part_mirrored` is set, which `painter()` checks.
    set_label(TextMirrorInfo, gizmo_font, "Mirrored in\nTARVIK", {0.12, -0.06, 0}, {0.8f, 0, 0, 1});
    TextMirrorInfo.visible = false;
}

// The record only points into this object, so it is valid only while this scene lives. Each call
// also brings the mirror note in line with `part_mirrored`.
TGLPainter TViewerScene::painter() {
    TGLPainter p;
    p.scene = &scene;
    p.plate = &plate;
    p.dummy = &dummy;
    p.works = &works;
    p.arrows = &arrows;
    p.dum_dim = &dum_dim;
    p.dum_plate = &dum_plate;
    p.dum_plate_edges = &dum_plate_edges;
    p.dum_line_helper = &dum_line_helper;
    p.snap_dimension_line = &snap_dimension_line;
    p.materials = &materials;
    p.font_gl = &font_gl;
    p.DummyAxess = &DummyAxess;
    p.textX = &TextX;
    p.textY = &TextY;
    p.textZ = &TextZ;
    p.TextArrowX = &TextArrowX;
    p.TextArrowY = &TextArrowY;
    p.TextArrowZ = &TextArrowZ;
    p.Camera_Axes_ = &camera_arrows;
    p.Camera_Temp_Persp_arrow = &camTemp_per_arrow;
    p.works_memory = &_works_memory;
    // The gizmo is marked for redrawing only when the note's visibility actually changes, not on
    // every painter call.
    if (TextMirrorInfo.visible != part_mirrored) {
        TextMirrorInfo.visible = part_mirrored;
        _gizmo_dirty = true;
    }
    return p;
}

void TViewerScene::refresh_opengl_view(const ComPtr<IEditorCNC>& editor) {
    // `update` lives until the function returns, so the whole paint falls within one update of the
    // scene.
    scene::SceneUpdate update(scene);
    painter()._paint(editor);
}

void TViewerScene::refresh_opengl_view_dimensions(const ComPtr<IEditorCNC>& editor) {
    painter()._paint_dimensions(editor);
}

void TViewerScene::show_view(TViewFrom view, const ComPtr<IProgramCNC>& program) {
    const auto index = static_cast<std::size_t>(view);
    // A view index outside the seven saved cameras keeps the current camera; `change_view` then
    // adjusts it through the painter.
    if (index < saved_cameras.size()) camera = saved_cameras[index];
    painter().change_view(program, view, &camera);
    // The gizmo is redrawn because the view change may have turned the gizmo camera, and
    // `scene.changed()` asks for a new frame.
    _gizmo_dirty = true;
    scene.changed();
}

void TViewerScene::save_camera(TViewFrom view, IProgramCNC& program) {
    const auto index = static_cast<std::size_t>(view);
    // An out-of-range view is not stored locally, but the program's stored camera is still
    // written.
    if (index < saved_cameras.size()) saved_cameras[index] = camera;
    const ComPtr<ICamera> stored = program.get_camera();
    stored->set_view_from(view);
    stored->set_scene_scale(camera.scene_scale);
    stored->set_position(float3(camera.position.x, camera.position.y, camera.position.z));
}

scene::PickHit TViewerScene::pick(scene::Viewport view, double x, double y) {
    // Only the model scene is picked, with the main camera; the gizmo lives in its own scene and
    // its sprite is not pickable.
    return _picker.pick(scene.root, camera, view, x, y);
}

void TViewerScene::draw(scene::Renderer& renderer, scene::Viewport view) {
    if (_gizmo_dirty) {
        // A target is made for each redraw, so the gizmo is rendered into it and read back before
        // it goes out of scope.
        scene::OffscreenTarget target(gizmo_size, gizmo_size, gizmo_samples);
        turn_gizmo_labels();
        FHud.set_image(draw_gizmo(renderer, target));
        _gizmo_dirty = false;
    }
    draw_view(renderer, view);
}

void TViewerScene::draw(scene::Renderer& renderer, scene::Viewport view, GizmoPictures& pictures,
                        scene::OffscreenTarget& gizmo_target) {
    if (_gizmo_dirty) {
        turn_gizmo_labels();
        // The look key combines the gizmo camera with the mirror note's visibility. The lambda
        // binds the kept target for the duration of its draw and returns the pixels read from it.
        FHud.set_image(pictures.picture(gizmo_look(camera_arrows, TextMirrorInfo.visible), [&] {
            const scene::BoundTarget bound(gizmo_target);
            return draw_gizmo(renderer, gizmo_target);
        }));
        _gizmo_dirty = false;
    }
    draw_view(renderer, view);
}

void TViewerScene::turn_gizmo_labels() {
    // The letters face the gizmo camera upright however the view was turned: laid in a
    // fixed plane they would shrink to slivers.
    for (scene::FlatText* label : {&TextArrowX, &TextArrowY, &TextArrowZ}) {
        // Facing opposite to the camera's forward direction turns the text toward the camera; the
        // camera's true up keeps it upright.
        label->direction = camera_arrows.forward() * -1;
        label->up = camera_arrows.true_up();
    }
}

scene::RgbaImage TViewerScene::draw_gizmo(scene::Renderer& renderer, scene::OffscreenTarget& target) {
    // A fully transparent clear colour leaves the pixels outside the gizmo see-through, so the
    // view shows through around the arrows on the sprite.
    renderer.render(GLSceneAxess.root, camera_arrows, {gizmo_size, gizmo_size}, {0, 0, 0, 0});
    return target.read();
}

void TViewerScene::draw_view(scene::Renderer& renderer, scene::Viewport view) {
    // The gizmo sits in the lower left corner.
    FHud.position = {FHud.width / 2.0, view.height - FHud.height / 2.0, 0};
    renderer.render(scene.root, camera, view, background);
}
