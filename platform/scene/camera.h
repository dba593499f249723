#pragma once
// Cameras and the maths between the view's pixels and the world.
//
// How much a camera sees follows a film camera: across the smaller side of the view it sees
// 30 mm of film through a lens of focal_length millimetres, magnified by scene_scale. A
// perspective camera so sees the angle 2 atan(15 / (focal_length scene_scale)); an orthogonal
// one the width that a perspective camera would see at one metre: 30 / (focal_length
// scene_scale) metres.
#include "platform/scene/scene_math.h"

namespace scene {

class SceneObject;

enum class CameraStyle { orthogonal, perspective };

struct Viewport {
    int width = 1;
    int height = 1;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit
};

// A world point seen in the view: x, y in view pixels from the top left, depth along the
// camera's line of sight; in_front is false for a point behind a perspective camera.
struct ScreenPoint {
    double x = 0, y = 0, depth = 0;
    bool in_front = true;
};

// Projects world points into one view: the camera's matrices worked out once.
class Projector {
public:
    ScreenPoint project(const Vec3& p) const;

private:
    friend class Camera;
    Mat4 _view;
    double _half_w = 1, _half_h = 1;
    Viewport _viewport;
    bool _perspective = true;
};

class Camera {
public:
    CameraStyle style = CameraStyle::perspective;
    Vec3 position;
    Vec3 direction{0, 0, -1};
    Vec3 up{0, 1, 0};
    // The object the camera keeps looking at, whatever `direction` says; not owned.
    const SceneObject* target = nullptr;
    double focal_length = 50;
    double depth_of_view = 100;  // nothing farther than this is drawn
    double near_plane_bias = 1;
    double scene_scale = 1;

    // The unit line of sight: toward the target when there is one apart from the camera.
    Vec3 forward() const;
    // Unit vectors of the view's upward and rightward directions.
    Vec3 true_up() const;
    Vec3 right() const;
    Vec3 target_position() const;
    double distance_to_target() const;

    // What the camera sees from the view's centre to the middle of its smaller side: metres for
    // an orthogonal camera, the tangent of the half angle for a perspective one.
    double half_field() const;

    Mat4 view_matrix() const;
    Mat4 projection_matrix(Viewport view, double near, double far) const;
    // What lies near the camera's pivot (its target, or the world origin without one): the cube
    // around it reaching ten times as far as the pivot lies from the eye, or ten times the view's
    // extent there when that is larger.
    Box reach() const;
    // The depth range for a scene of `near_bounds` near the pivot among the rest of `bounds`,
    // within the depth of view: it holds what lies near sharply whatever else lies far away.
    // A perspective camera also reaches out to the rest, which costs its depth buffer next to
    // nothing; an orthogonal one, whose depth steps are even, holds only what lies near.
    void depth_range(const Box& near_bounds, const Box& bounds, double& near, double& far) const;

    // The line of sight through a view point (pixel centres lie at .5).
    Ray ray_through(Viewport view, double x, double y) const;
    Projector projector(Viewport view) const;
    ScreenPoint world_to_screen(Viewport view, const Vec3& p) const { return projector(view).project(p); }
    // The world point under a view point on the plane through `on_plane` that faces the camera.
    Vec3 screen_to_world(Viewport view, double x, double y, const Vec3& on_plane) const;

    // Orbits about the target (about the world origin without one): pitch about the view's
    // right axis, turn about its up axis, in degrees; the camera keeps facing the target.
    void move_around_target(double pitch, double turn);
    // Moves along the line to the target so that the distance is multiplied by the factor.
    void adjust_distance_to_target(double factor);

private:
    // Half the view's width and height in the units of half_field().
    void half_extents(Viewport view, double& half_w, double& half_h) const;
};

}  // namespace scene
