/*
 * Places the view's saved cameras around the board and restores the program's stored camera.
 * setup_cameras builds every orthogonal camera from the front one, giving each its own direction,
 * up and position from a table. It then builds the perspective camera aimed at the plate, and lets
 * a usable stored camera set the scale and position of its own view's camera. setup_axes_camera
 * builds the gizmo camera from the back camera and, when the stored camera was in perspective,
 * places it along the stored direction.
 */
#include "cnc/view/view_cameras.h"

#include <cmath>

#include "cnc/model/program_globals.h"

namespace {

struct Placement {
    scene::Vec3 direction, up, position;  // metres
};

bool is_finite(const float3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A stored camera that can place a view.
bool usable(ICamera& stored) {
    const double scale = stored.get_scene_scale();
    const float3 position = stored.get_position();
    // Example: scale 0, position (0, 0, 0) and vFront count as empty, while the same values with
    // vLeft fail only through scale > 0.
    const bool empty = scale == 0 && position.x == 0 && position.y == 0 && position.z == 0 &&
                       stored.get_view_from() == vFront;
    const int view = stored.get_view_from();
    // The view range check keeps the stored view a valid index into the saved cameras when
    // setup_cameras restores it.
    return !empty && scale > 0 && std::isfinite(scale) && is_finite(position) && view >= vFront &&
           view <= vPerspective;
}

}  // namespace

void setup_cameras(TViewerScene& view, IProgramCNC& program) {
    // Half the plate in each axis, millimetres to metres: a plate 2400 wide gives hx = 1.2, so
    // each orthogonal camera is centred on the plate and stands 9 off it.
    const double hx = static_cast<float>(plate_size.x / 2000);
    const double hy = static_cast<float>(plate_size.y / 2000);
    const double hz = static_cast<float>(plate_size.z / 2000);
    auto& cams = view.saved_cameras;

    scene::Camera& front = cams[vFront];
    front.scene_scale = 1;
    front.style = scene::CameraStyle::orthogonal;
    front.depth_of_view = 999999;
    front.focal_length = 30;
    front.target = nullptr;
    front.near_plane_bias = 1;
    // The rows are indexed by the view value itself, so they must follow the view enum from vFront
    // at index 0 to vBack.
    const Placement placements[] = {
        {{0, 0, -1}, {0, 1, 0}, {hx, hy, 9}},   // vFront
        {{1, 0, 0}, {0, 1, 0}, {-9, hy, hz}},   // vLeft
        {{0, 1, 0}, {0, 0, 1}, {hx, -9, hz}},   // vDown
        {{-1, 0, 0}, {0, 1, 0}, {9, hy, hz}},   // vRigth
        {{0, -1, 0}, {0, 0, -1}, {hx, 9, hz}},  // vUp
        {{0, 0, 1}, {0, 1, 0}, {hx, hy, -9}},   // vBack
    };
    for (int i = vFront; i <= vBack; ++i) {
        // Each camera copies the one before, so all six share the front camera's scale, style,
        // focal length and planes; only the placement differs.
        if (i > vFront) cams[i] = cams[i - 1];
        cams[i].direction = placements[i].direction;
        cams[i].up = placements[i].up;
        cams[i].position = placements[i].position;
    }
    scene::Camera& perspective = cams[vPerspective];
    // Copying the back camera, then overriding style, focal length, planes, target and placement,
    // leaves only its scale shared with the others.
    perspective = cams[vBack];
    perspective.depth_of_view = 999999;
    perspective.style = scene::CameraStyle::perspective;
    perspective.focal_length = 999;
    perspective.near_plane_bias = 0.01;
    perspective.target = &view.plate;
    perspective.direction = {0, 0, 1};
    perspective.up = {0, 1, 0};
    perspective.position = {17, 17, 17};

    const ComPtr<ICamera> stored = program.get_camera();
    if (!stored || !usable(*stored)) return;
    // Only scale and position are restored; that view's direction and up stay as set above.
    scene::Camera& restored = cams[stored->get_view_from()];
    const float3 p = stored->get_position();
    restored.scene_scale = stored->get_scene_scale();
    restored.position = {p.x, p.y, p.z};
}

void setup_axes_camera(TViewerScene& view, IProgramCNC& program) {
    scene::Camera& axes = view.camTemp_per_arrow;
    axes = view.saved_cameras[vBack];
    axes.depth_of_view = 999999;
    axes.style = scene::CameraStyle::perspective;
    axes.focal_length = 999;
    axes.near_plane_bias = 0.01;
    axes.position = {17, 17, 17};
    const ComPtr<ICamera> stored = program.get_camera();
    if (stored && stored->get_view_from() == vPerspective) {
        const float3 p = stored->get_position();
        const scene::Vec3 single{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
        // A stored position without a direction (zero or not a number) keeps the default.
        const scene::Vec3 unit = scene::normalized(single, {});
        // Example: a stored position (3, 4, 0) gives the unit (0.6, 0.8, 0), so the gizmo camera
        // stands at (18, 24, 0).
        if (scene::length(unit) > 0) axes.position = unit * 30;
    }
    axes.target = &view.DummyAxess;
}

