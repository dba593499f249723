#include <gtest/gtest.h>

#include "platform/scene/picking.h"

namespace scene {
namespace {

// A front view 200 pixels square over 2 x 2 metres: one pixel is 1 cm; the view point of world
// (x, y) is (100 + 100 x, 100 - 100 y).
class Picking : public ::testing::Test {
protected:
    Picking() {
        camera.style = CameraStyle::orthogonal;
        camera.position = {0, 0, 10};
        camera.focal_length = 15;
        tags[0] = 0;
    }

    template <class T>
    T& add(Group& group, int tag, const Vec3& position) {
        T& object = group.add<T>();
        object.position = position;
        object.tag_entity = &tags[tag];
        object.tag_value = static_cast<float>(tag);
        return object;
    }
    Polyline& line(Group& group, int tag, const Vec3& a, const Vec3& b) {
        Polyline& l = add<Polyline>(group, tag, {});
        l.nodes = {a, b};
        return l;
    }
    int picked(double x, double y) {
        const PickHit hit = picker.pick(root, camera, view, x, y);
        return hit ? static_cast<int>(hit.object->tag_value) : -1;
    }

    Group root;
    Camera camera;
    Viewport view{200, 200};
    Picker picker;
    int tags[10];
};

TEST_F(Picking, TheNearestShapeUnderThePointIsPicked) {
    Group& layer = root.add<Group>();
    line(layer, 1, {-0.9, 0.5, 0}, {0.9, 0.5, 0});
    add<Cube>(layer, 2, {-0.5, -0.5, 0}).size = {0.2, 0.2, 0.2};
    add<Cube>(layer, 4, {0.5, -0.5, 0}).scale = {0.3, 0.3, 0.01};
    add<Sphere>(layer, 3, {0.5, -0.5, 0.5}).scale = {0.1, 0.1, 0.1};
    Cylinder& hole = add<Cylinder>(layer, 5, {0, -0.5, 0.1});
    hole.point_along({0, 0, -1});
    hole.scale = {0.08, 0.08, 0.1};
    add<Cone>(layer, 6, {-0.5, 0.2, 0}).scale = {0.1, 0.1, 0.1};

    struct Case {
        double x, y;
        int tag;
    };
    const Case cases[] = {
        {50, 50, 1},    // on the line
        {50, 52, 1},    // two pixels beside it
        {50, 55, -1},   // too far from it
        {50, 150, 2},   // inside the cube
        {39, 150, 2},   // a pixel outside its side, within the pick radius
        {35, 150, -1},
        {150, 150, 3},  // the sphere lies above the flat cube
        {160, 160, 4},  // beside the sphere, only the cube
        {100, 150, 5},  // the hole
        {50, 80, 6},    // the cone
    };
    for (const Case& c : cases) EXPECT_EQ(picked(c.x, c.y), c.tag) << c.x << ", " << c.y;
}

TEST_F(Picking, HiddenAndUnpickableObjectsAreNotPickedAndHideNothing) {
    Group& layer = root.add<Group>();
    line(layer, 1, {-0.9, 0, 0}, {0.9, 0, 0});
    Cube& glass = add<Cube>(layer, 2, {0, 0, 1});
    glass.size = {1, 1, 0.1};
    glass.pickable = false;
    Group& hidden = layer.add<Group>();
    hidden.visible = false;
    add<Cube>(hidden, 3, {0.5, 0, 2}).size = {0.5, 0.5, 0.5};
    EXPECT_EQ(picked(100, 100), 1);
    EXPECT_EQ(picked(150, 100), 1);
    EXPECT_EQ(picked(100, 180), -1);
}

TEST_F(Picking, ARebuiltLayerLeavesNoPickOfItsOldObjects) {
    Group& layer = root.add<Group>();
    layer.batched = true;
    line(layer, 1, {-0.9, 0, 0}, {0.9, 0, 0});
    const PickHit before = picker.pick(root, camera, view, 100, 100);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before.valid_in(root));

    layer.clear();
    EXPECT_FALSE(before.valid_in(root));
    EXPECT_EQ(picked(100, 100), -1);
    line(layer, 7, {0, -0.9, 0}, {0, 0.9, 0});
    EXPECT_EQ(picked(100, 30), 7);
    EXPECT_EQ(picked(30, 100), -1);
}

TEST_F(Picking, ATextIsPickedOverItsGlyphs) {
    BitmapFont font;
    font.ascent = 8;
    font.line_height = 10;
    font.set_atlas(RgbaImage(16, 16));
    font.glyphs[U'1'] = {0, 0, 8, 10, 0, 10, 10};
    Group& layer = root.add<Group>();
    FlatText& text = add<FlatText>(layer, 1, {0, 0, 0});
    text.font = &font;
    text.text = "11";
    text.h_align = HAlign::centre;
    text.v_align = VAlign::bottom;
    text.scale = {0.01, 0.01, 0.01};  // one font pixel per view pixel
    EXPECT_EQ(picked(95, 95), 1);
    EXPECT_EQ(picked(95, 120), -1);  // below the text's bottom line
    EXPECT_EQ(picked(130, 95), -1);  // beyond its end
}

TEST_F(Picking, APerspectiveViewPicksWhatLiesInFrontOfTheCamera) {
    camera.style = CameraStyle::perspective;
    camera.focal_length = 150;  // a 2 m wide view at 10 m
    Group& layer = root.add<Group>();
    add<Sphere>(layer, 1, {0, 0, 0}).scale = {0.2, 0.2, 0.2};
    add<Sphere>(layer, 2, {0, 0, 12}).scale = {0.2, 0.2, 0.2};  // behind the camera
    EXPECT_EQ(picked(100, 100), 1);
}

}  // namespace
}  // namespace scene
