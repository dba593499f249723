// Drawing through the headless context: compared by simple measures, never pixel by pixel.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/renderer.h"

namespace scene {
namespace {

bool is_colour(const RgbaImage& image, int x, int y, int r, int g, int b, int tolerance = 40) {
    const uint8_t* p = image.pixel(x, y);
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

class Rendering : public ::testing::Test {
protected:
    Rendering() {
        camera.style = CameraStyle::orthogonal;
        camera.position = {0, 0, 10};
        camera.focal_length = 15;  // 2 x 2 metres in 200 x 200 pixels
    }
    RgbaImage render(Viewport view = {200, 200}) {
        OffscreenTarget target(view.width, view.height);
        renderer.render(root, camera, view, {1, 1, 1, 1});
        return target.read();
    }

    // A glowing red cube in a new batched layer.
    Cube& red_cube(const Vec3& at, double side) {
        Material red;
        red.front.emission = {1, 0, 0, 1};
        red.front.ambient = red.front.diffuse = {0, 0, 0, 1};
        Group& layer = root.add<Group>();
        layer.batched = true;
        Cube& cube = layer.add<Cube>();
        cube.material = std::make_shared<const Material>(red);
        cube.position = at;
        cube.size = {side, side, side};
        return cube;
    }

    HeadlessContext context;
    Renderer renderer;
    Group root;
    Camera camera;
};

TEST_F(Rendering, SolidsLinesAndSpritesLandWhereTheCameraSeesThem) {
    Group& layer = *red_cube({0, 0.5, 0}, 0.4).parent();  // in the upper half of the picture
    Polyline& line = layer.add<Polyline>();
    line.nodes = {{-0.9, -0.5, 0}, {0.9, -0.5, 0}};
    line.width = 3;
    Sprite& sprite = root.add<Sprite>();
    sprite.width = sprite.height = 10;
    sprite.position = {5, 195, 0};  // the lower left corner
    RgbaImage green(10, 10);
    for (int i = 0; i < 100; ++i) {
        uint8_t* p = green.pixel(i % 10, i / 10);
        p[1] = p[3] = 255;
    }
    sprite.set_image(green);

    const RgbaImage image = render();
    EXPECT_TRUE(is_colour(image, 100, 50, 255, 0, 0));   // the cube, top half
    EXPECT_TRUE(is_colour(image, 100, 150, 0, 0, 0));    // the line at y = -0.5
    EXPECT_TRUE(is_colour(image, 100, 100, 255, 255, 255));
    EXPECT_TRUE(is_colour(image, 3, 197, 0, 255, 0));
    EXPECT_TRUE(is_colour(image, 190, 10, 255, 255, 255));
}

TEST_F(Rendering, ARebuiltBatchedLayerShowsItsNewContent) {
    Group& layer = root.add<Group>();
    layer.batched = true;
    Polyline& first = layer.add<Polyline>();
    first.nodes = {{-0.9, 0.5, 0}, {0.9, 0.5, 0}};
    first.width = 3;
    EXPECT_TRUE(is_colour(render(), 100, 50, 0, 0, 0));
    layer.clear();
    Polyline& second = layer.add<Polyline>();
    second.nodes = {{-0.9, -0.5, 0}, {0.9, -0.5, 0}};
    second.width = 3;
    const RgbaImage image = render();
    EXPECT_TRUE(is_colour(image, 100, 50, 255, 255, 255));
    EXPECT_TRUE(is_colour(image, 100, 150, 0, 0, 0));
}

TEST_F(Rendering, ABlendedSolidLetsWhatLiesBehindShowThrough) {
    Material glass;
    glass.front.emission = glass.front.diffuse = glass.front.ambient = {0, 0, 1, 0.2f};
    glass.blending = Blending::transparency;
    Cube& pane = root.add<Cube>();
    pane.material = std::make_shared<const Material>(glass);
    pane.size = {1.5, 1.5, 0.01};
    pane.position = {0, 0, 1};
    Polyline& line = root.add<Polyline>();
    line.nodes = {{-0.9, 0, 0}, {0.9, 0, 0}};
    line.width = 3;
    const RgbaImage image = render();
    EXPECT_TRUE(is_colour(image, 100, 100, 0, 0, 50, 60));  // the line under blue glass
    const uint8_t* pane_only = image.pixel(100, 40);
    EXPECT_GT(pane_only[2], pane_only[0] + 20);  // bluish white
    EXPECT_GT(pane_only[0], 150);
}

int pixels_apart(const RgbaImage& a, const RgbaImage& b) {
    int apart = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]) > 8) {
                    ++apart;
                    break;
                }
    return apart;
}

// Frames that start from the kept frame look as a renderer that keeps nothing draws them,
// whatever changed in between.
TEST_F(Rendering, FramesOverTheKeptImageMatchAWholeDrawing) {
    Cube& cube = red_cube({-0.5, 0, 0}, 0.6);
    Group& still = *cube.parent();
    Group& edited = root.add<Group>();
    edited.batched = true;
    Material glass;
    glass.front.emission = glass.front.diffuse = glass.front.ambient = {0, 0, 1, 0.3f};
    glass.blending = Blending::transparency;
    Cube& pane = root.add<Cube>();  // blended, over both
    pane.material = std::make_shared<const Material>(glass);
    pane.size = {1.8, 0.4, 0.01};
    pane.position = {0, 0, 1};

    double x = -0.9;
    const auto edit = [&] {
        edited.clear();
        Polyline& line = edited.add<Polyline>();
        line.nodes = {{x, -0.9, 0.5}, {x, 0.9, -0.5}};  // crosses the cube, in front and behind
        line.width = 4;
        x += 0.3;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"the same again", [] {}},
        {"one batch edited", edit},
        {"edited again", edit},
        {"and again", edit},
        {"the edited batch left as it is", [] {}},
        {"and drawn again from the image it is now in", [] {}},
        {"edited after it was kept", edit},
        {"the still batch hidden", [&] { still.visible = false; }},
        {"shown again", [&] { still.visible = true; }},
        {"edited once more", edit},
        {"the camera moved", [&] { camera.position.x += 0.1; }},
        {"edited after the move", edit},
        {"edited after the move again", edit},
        {"the still batch changed", [&] { cube.size.x = 0.3; still.touch(); }},
        {"the still batch deleted", [&] { root.truncate(0); }},
    };
    OffscreenTarget kept_target(200, 200);  // the same framebuffer frame after frame, as a window's
    for (const auto& step : steps) {
        step.change();
        kept_target.bind();
        renderer.render(root, camera, {200, 200}, {1, 1, 1, 1});
        const RgbaImage kept = kept_target.read();
        Renderer fresh;
        OffscreenTarget target(200, 200);
        fresh.render(root, camera, {200, 200}, {1, 1, 1, 1});
        EXPECT_EQ(pixels_apart(kept, target.read()), 0) << step.what;
    }
}

// Whatever lies far away, what lies near the camera's pivot stays in view with a sharp depth
// buffer: a red plate a millimetre over a blue one hides it, the line across shows.
TEST_F(Rendering, FarThingsLeaveTheNearSceneInViewAndSharp) {
    const double huge = 1e297;
    const struct Case {
        const char* what;
        CameraStyle style;
        Vec3 from, to;  // the far thing: a line, or a cube at `from` when both are equal
    } cases[] = {
        {"behind the eye", CameraStyle::perspective, {0, 0, 1e11}, {0, 0, 1e11}},
        {"straight ahead", CameraStyle::perspective, {0, 0, -1e11}, {0, 0, -1e11}},
        {"aside", CameraStyle::perspective, {1e11, 0, 0}, {1e11, 0, 0}},
        {"a line to the far side of the eye", CameraStyle::perspective, {0.5, 0.5, 0}, {0, 0, 1e11}},
        {"a line to a huge distance", CameraStyle::perspective, {0.5, 0.5, 0}, {0, huge, -huge}},
        {"orthogonal, behind the eye", CameraStyle::orthogonal, {0, 0, 1e11}, {0, 0, 1e11}},
        {"orthogonal, a line along the line of sight", CameraStyle::orthogonal, {0.5, 0.5, 0}, {0, 0, -1e5}},
    };
    for (const Case& c : cases) {
        root.clear();
        camera.style = c.style;
        camera.position = {0, 0, 30};
        camera.focal_length = c.style == CameraStyle::perspective ? 400 : 15;
        camera.depth_of_view = 1e6;
        const auto plate = [&](const Vec3& colour, double z) {
            Material m;
            m.front.emission = {static_cast<float>(colour.x), static_cast<float>(colour.y),
                                static_cast<float>(colour.z), 1};
            m.front.ambient = m.front.diffuse = {0, 0, 0, 1};
            Cube& cube = root.add<Cube>();
            cube.material = std::make_shared<const Material>(m);
            cube.size = {0.6, 0.6, 1e-4};
            cube.position = {0, 0.3, z};
        };
        plate({1, 0, 0}, 0.001);
        plate({0, 0, 1}, 0);  // drawn later: it wins where the two cannot be told apart
        Polyline& line = root.add<Polyline>();
        line.nodes = {{-0.5, -0.3, 0}, {0.5, -0.3, 0}};
        line.width = 3;
        if (c.from == c.to) {
            root.add<Cube>().position = c.from;
        } else {
            Polyline& far = root.add<Polyline>();
            far.nodes = {c.from, c.to};
        }
        OffscreenTarget target(200, 200);
        renderer.render(root, camera, {200, 200}, {1, 1, 1, 1});
        const RgbaImage image = target.read();
        const ScreenPoint on_plate = camera.world_to_screen({200, 200}, {0.1, 0.3, 0});
        const ScreenPoint on_line = camera.world_to_screen({200, 200}, {0.1, -0.3, 0});
        EXPECT_TRUE(is_colour(image, static_cast<int>(on_plate.x), static_cast<int>(on_plate.y), 255, 0, 0)) << c.what;
        EXPECT_TRUE(is_colour(image, static_cast<int>(on_line.x), static_cast<int>(on_line.y), 0, 0, 0)) << c.what;
    }
}

// A line from the scene to a point however far away shows up to the view's edge, in either
// camera: the rasterizer alone would drop it.
TEST_F(Rendering, ALineToAFarPointShowsUpToTheViewsEdge) {
    for (const CameraStyle style : {CameraStyle::orthogonal, CameraStyle::perspective}) {
        for (const double far : {1e9, 1e11, 1e297, 1e300}) {  // the last beyond single precision
            root.clear();
            camera.style = style;
            camera.position = {0, -3, 10};
            camera.direction = normalized(Vec3{0, 3, -10}, {0, 0, -1});
            camera.focal_length = style == CameraStyle::perspective ? 50 : 15;
            camera.depth_of_view = 1e6;
            Polyline& line = root.add<Polyline>();
            line.nodes = {{0, -0.5, 0}, {0, far, 0}};
            line.width = 3;
            line.stipple = 999;
            OffscreenTarget target(200, 200);
            renderer.render(root, camera, {200, 200}, {1, 1, 1, 1});
            const RgbaImage image = target.read();
            const ScreenPoint start = camera.world_to_screen({200, 200}, line.nodes[0]);
            int dark = 0;  // in the column from where the line starts up to the top edge
            for (int y = 0; y < static_cast<int>(start.y) - 2; ++y) dark += image.pixel(100, y)[0] < 128;
            EXPECT_GT(dark, start.y / 3) << static_cast<int>(style) << " " << far;  // dashed: about half
        }
    }
}

TEST_F(Rendering, APictureLargerThanTheContextAllowsIsRefused) {
    EXPECT_THROW(OffscreenTarget(1 << 20, 10), std::runtime_error);
    EXPECT_THROW(OffscreenTarget(0, 10), std::runtime_error);
}

}  // namespace
}  // namespace scene
