/*
 * Checks how setup_cameras fills the view's saved camera for each TViewFrom from the camera stored
 * in the program. Nothing usable stored leaves the defaults, while a finite stored scale and
 * position replace them. It also checks where setup_axes_camera puts the gizmo's camera for a
 * stored perspective direction, and how colour_from_bgr splits a settings integer. Each case
 * writes the stored camera through store and then runs the setup again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cnc/view/bgr_colour.h"
#include "cnc/view/tests/painted_scene.h"

namespace {

class ViewCameras : public PaintedScene {
protected:
    // Writes view, scale and position into the program's stored camera, which the setup functions
    // read.
    void store(TViewFrom view, double scale, const float3& position) {
        const ComPtr<ICamera> stored = panel.program()->get_camera();
        stored->set_view_from(view);
        stored->set_scene_scale(scale);
        stored->set_position(position);
    }
};

TEST_F(ViewCameras, EachViewLooksAtTheBoardFromItsSide) {
    // A stored scale of 0 is treated as nothing stored, so the defaults apply.
    store(vFront, 0, float3());  // nothing stored
    setup_cameras(view, *panel.program());
    const scene::Camera& front = view.saved_cameras[vFront];
    EXPECT_EQ(front.style, scene::CameraStyle::orthogonal);
    EXPECT_DOUBLE_EQ(front.scene_scale, 1);
    // Half of the board's sizes in metres, held in single precision, hence the 1e-7 tolerance.
    EXPECT_NEAR(front.position.x, 0.36, 1e-7);  // half sizes in single precision
    EXPECT_NEAR(front.position.y, 0.28, 1e-7);
    EXPECT_EQ(front.position.z, 9);
    const scene::Camera& up = view.saved_cameras[vUp];
    EXPECT_EQ(up.direction, (scene::Vec3{0, -1, 0}));
    EXPECT_NEAR(up.position.z, 0.009, 1e-9);
    EXPECT_EQ(view.saved_cameras[vPerspective].style, scene::CameraStyle::perspective);
    EXPECT_EQ(view.saved_cameras[vPerspective].target, &view.plate);
}

TEST_F(ViewCameras, AStoredCameraThatCannotPlaceAViewLeavesTheDefault) {
    const double nan = std::nan("");
    struct Case {
        TViewFrom view;
        double scale;
        float3 position;
        bool applied;
    };
    // A NaN scale or position is rejected, and so is a zero scale for any view. Only finite stored
    // values with a nonzero scale replace the default.
    const Case cases[] = {
        {vLeft, 2, float3(-5, 0.3, 0.01), true},
        {vPerspective, 1, float3(5, 5, 5), true},
        {vLeft, nan, float3(-5, 0.3, 0.01), false},
        {vLeft, 2, float3(nan, 0.3, 0.01), false},
        {vBack, 0, float3(1, 2, 3), false},
        {vFront, 0, float3(), false},
    };
    for (const Case& c : cases) {
        store(c.view, c.scale, c.position);
        setup_cameras(view, *panel.program());
        const scene::Camera& camera = view.saved_cameras[c.view];
        // Whatever was stored, the camera that results is finite.
        EXPECT_TRUE(scene::is_finite(camera.position) && std::isfinite(camera.scene_scale));
        EXPECT_EQ(camera.position == (scene::Vec3{c.position.x, c.position.y, c.position.z}), c.applied)
            << c.view << " " << c.scale;
    }
}

TEST_F(ViewCameras, TheGizmoFollowsAStoredPerspectiveDirection) {
    struct Case {
        TViewFrom view;
        float3 position;
        scene::Vec3 expected;
    };
    const Case cases[] = {
        {vPerspective, float3(3, 4, 0), {18, 24, 0}},
        {vPerspective, float3(), {17, 17, 17}},  // no direction to follow
        {vPerspective, float3(std::nan(""), 1, 1), {17, 17, 17}},
        {vFront, float3(3, 4, 0), {17, 17, 17}},
    };
    for (const Case& c : cases) {
        store(c.view, 1, c.position);
        setup_cameras(view, *panel.program());
        setup_axes_camera(view, *panel.program());
        EXPECT_NEAR(view.camTemp_per_arrow.position.x, c.expected.x, 1e-5);
        EXPECT_NEAR(view.camTemp_per_arrow.position.y, c.expected.y, 1e-5);
        EXPECT_NEAR(view.camTemp_per_arrow.position.z, c.expected.z, 1e-5);
        EXPECT_EQ(view.camTemp_per_arrow.target, &view.DummyAxess);
    }
}

TEST(BgrColour, SettingsColoursConvertBlueHighRedLow) {
    // 4227327 is 0x4080FF: the low byte 0xFF is red, 0x80 green and the high byte 0x40 blue.
    const scene::Color orange = colour_from_bgr(4227327);
    EXPECT_FLOAT_EQ(orange.r * 255, 255);
    EXPECT_FLOAT_EQ(orange.g * 255, 128);
    EXPECT_FLOAT_EQ(orange.b * 255, 64);
    const scene::Color background = colour_from_bgr(viewer_background_bgr);
    EXPECT_FLOAT_EQ(background.r * 255, 0xD9);
    EXPECT_FLOAT_EQ(background.b * 255, 0xFB);
}

}  // namespace
