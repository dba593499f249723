#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace scene {
namespace {

void expect_near(const Vec3& a, const Vec3& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Camera front_camera(CameraStyle style) {
    Camera c;
    c.style = style;
    c.position = {0.3, 0.2, 9};
    c.direction = {0, 0, -1};
    c.up = {0, 1, 0};
    c.focal_length = 30;
    return c;
}

TEST(Camera, AViewPointAndItsWorldPointMapOntoEachOther) {
    const Viewport view{800, 600};
    for (CameraStyle style : {CameraStyle::orthogonal, CameraStyle::perspective}) {
        const Camera camera = front_camera(style);
        for (const auto& [x, y] : {std::pair{0.5, 0.5}, {400.0, 300.0}, {799.5, 12.25}, {10.0, 590.0}}) {
            const Vec3 world = camera.screen_to_world(view, x, y, {0, 0, 0.018});
            EXPECT_NEAR(world.z, 0.018, 1e-12);
            const ScreenPoint back = camera.world_to_screen(view, world);
            EXPECT_NEAR(back.x, x, 1e-9);
            EXPECT_NEAR(back.y, y, 1e-9);
            EXPECT_TRUE(back.in_front);
        }
    }
}

TEST(Camera, FocalLengthAndSceneScaleSetHowMuchIsSeen) {
    // 30 mm of film through a 30 mm lens: 1 m across the smaller side of an orthogonal view.
    Camera camera = front_camera(CameraStyle::orthogonal);
    const Viewport view{800, 600};
    EXPECT_NEAR(camera.world_to_screen(view, {0.3, 0.7, 0}).y, 0, 1e-9);
    EXPECT_NEAR(camera.world_to_screen(view, {0.3 + 0.5 * 800 / 600, 0.2, 0}).x, 800, 1e-9);
    camera.scene_scale = 2;
    EXPECT_NEAR(camera.world_to_screen(view, {0.3, 0.45, 0}).y, 0, 1e-9);
    // A scale of nothing sees as a 50 mm lens would, never infinitely much.
    camera.scene_scale = 0;
    EXPECT_NEAR(camera.half_field(), 15.0 / 50, 1e-12);
}

TEST(Camera, OrbitingKeepsTheDistanceAndFacesTheTarget) {
    Group target;
    target.position = {0.36, 0.28, 0.009};
    Camera camera;
    camera.position = {17, 17, 17};
    camera.target = &target;
    const double distance = camera.distance_to_target();

    camera.move_around_target(30, -45);
    EXPECT_NEAR(camera.distance_to_target(), distance, 1e-9);
    expect_near(camera.forward(), normalized(target.position - camera.position, {}), 1e-12);
    camera.adjust_distance_to_target(0.5);
    EXPECT_NEAR(camera.distance_to_target(), distance / 2, 1e-9);

    // A quarter turn about the view's up axis moves the camera to its right.
    Camera turned;
    turned.position = {0, 0, 5};
    turned.target = &target;
    target.position = {};
    turned.move_around_target(0, 90);
    expect_near(turned.position, {5, 0, 0});
}

TEST(Camera, ACameraOnItsTargetStillHasAFiniteView) {
    Group target;
    Camera camera;
    camera.target = &target;
    camera.direction = {0, 0, 1};
    EXPECT_TRUE(is_finite(camera.forward()));
    expect_near(camera.forward(), {0, 0, 1});
    camera.move_around_target(10, 10);
    camera.adjust_distance_to_target(std::nan(""));
    EXPECT_TRUE(is_finite(camera.position));
    EXPECT_TRUE(is_finite(camera.right()));
}

TEST(Camera, TheDepthRangeHoldsTheSceneTightly) {
    Box board;
    board.add({0, 0, 0});
    board.add({0.72, 0.56, 0.018});
    double near = 0, far = 0;
    front_camera(CameraStyle::orthogonal).depth_range(board, board, near, far);
    EXPECT_LT(near, 9 - 0.018);
    EXPECT_GT(far, 9);
    EXPECT_LT(far - near, 0.1);  // a sharp depth buffer, not one spread over the depth of view
    front_camera(CameraStyle::perspective).depth_range(board, board, near, far);
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 9 - 0.018);
}

// Far away things leave the near plane where the board puts it; a perspective camera's far plane
// reaches those ahead (or at no finite depth) up to its depth of view, an orthogonal one's stays
// with the board.
TEST(Camera, FarThingsMoveNoPlaneOfTheBoardsDepthRangeButAPerspectiveFarPlane) {
    Box board;
    board.add({0, 0, 0});
    board.add({0.72, 0.56, 0.018});
    const struct {
        double z;                   // of the far thing
        bool perspective_far_moves;  // to the depth of view
    } cases[] = {{-1e11, true}, {1e3, false}, {1e300, false}, {-HUGE_VAL, true}};
    for (const CameraStyle style : {CameraStyle::orthogonal, CameraStyle::perspective}) {
        Camera camera = front_camera(style);
        camera.depth_of_view = 1e6;
        EXPECT_TRUE(camera.reach().holds(board));
        double board_near = 0, board_far = 0;
        camera.depth_range(board, board, board_near, board_far);
        for (const auto& c : cases) {
            Box all = board;
            all.add({0.3, 0.2, c.z});
            EXPECT_FALSE(camera.reach().holds(all)) << c.z;
            double near = 0, far = 0;
            camera.depth_range(board, all, near, far);
            EXPECT_EQ(near, board_near) << c.z;
            const bool moves = style == CameraStyle::perspective && c.perspective_far_moves;
            EXPECT_EQ(far, moves ? 1e6 : board_far) << c.z;
        }
    }
}

}  // namespace
}  // namespace scene
