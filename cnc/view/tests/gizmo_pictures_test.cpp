#include <gtest/gtest.h>

#include "cnc/view/gizmo_pictures.h"

namespace {

// A picture that tells which drawing made it.
scene::RgbaImage numbered(int n) {
    scene::RgbaImage image(1, 1);
    image.pixels[0] = static_cast<uint8_t>(n);
    return image;
}

TEST(GizmoPictures, DrawsEachLookOnceWhileItIsKept) {
    GizmoPictures pictures;
    int drawings = 0;
    const auto picture = [&](const GizmoLook& look) {
        return pictures.picture(look, [&] { return numbered(++drawings); }).pixels[0];
    };
    scene::Camera camera;
    const GizmoLook front = gizmo_look(camera, false);
    EXPECT_EQ(picture(front), 1);
    EXPECT_EQ(picture(front), 1);
    EXPECT_EQ(picture(gizmo_look(camera, true)), 2);  // the mirror note
    camera.position.x = 1;
    EXPECT_EQ(picture(gizmo_look(camera, false)), 3);
    camera.scene_scale = 2;
    EXPECT_EQ(picture(gizmo_look(camera, false)), 4);
    EXPECT_EQ(picture(front), 1);

    // Looks used since push out the one used longest ago, which is drawn again when it comes back.
    for (int i = 0; i < 20; ++i) {
        camera.position.y = i;
        picture(gizmo_look(camera, false));
    }
    const int before = drawings;
    EXPECT_EQ(picture(front), before + 1);
}

}  // namespace
