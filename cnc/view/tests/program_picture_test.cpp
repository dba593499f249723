// The example's left side rendered headless (EGL), compared by simple measures.
#include <gtest/gtest.h>

#include "cnc/view/program_picture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "cnc/export/part_picture_export.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/tests/painted_scene.h"
#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/renderer.h"

namespace {

// The box of the pixels that pass the test; empty when none does.
QRect pixels_where(const QImage& image, const std::function<bool(QRgb)>& test) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

int count_where(const QImage& image, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool near(QRgb a, QRgb b, int tolerance = 6) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class ProgramPicture : public PaintedScene {};

TEST_F(ProgramPicture, TheSidePanelsWorksLieInsideTheBoard) {
    // The works alone: no edge bands, dimensions or outline around the board, no gizmo.
    GetConfig()->set_paint_veneers(false);
    GetConfig()->set_paint_dimensions(false);
    GetConfig()->set_paint_contour(false);
    paint();
    view.FHud.visible = false;

    const QImage look = render_scene_picture(view, 720, 560, false);
    const QImage picture = render_scene_picture(view, 720, 560, true);
    ASSERT_EQ(picture.size(), QSize(720, 560));

    const QRgb background = look.pixel(2, 2);
    const QRect board = pixels_where(look, [&](QRgb p) { return !near(p, background); });
    const QRect works = pixels_where(picture, [](QRgb p) { return !near(p, qRgb(255, 255, 255), 40); });
    ASSERT_FALSE(works.isEmpty());
    EXPECT_GT(count_where(picture, [](QRgb p) { return qGray(p) < 200; }), 500);  // not blank
    EXPECT_GT(board.width(), 720 / 2);
    EXPECT_TRUE(board.adjusted(-4, -4, 4, 4).contains(works)) << "board " << board.x() << "," << board.y() << " "
                                                             << board.width() << "x" << board.height() << ", works "
                                                             << works.x() << "," << works.y() << " " << works.width()
                                                             << "x" << works.height();
    // The export look is the picture's only: the view keeps its background and board.
    EXPECT_EQ(view.plate.material, view.materials.at(board_material_index));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_TRUE(near(render_scene_picture(view, 100, 80, false).pixel(1, 1), background));
}

// The bitmap comes through a small buffer band by band, in no set order; together the bands must
// be the picture, each row once, the last band short and every row padded with zeros.
TEST_F(ProgramPicture, TheBandsOfABitmapMakeUpThePicture) {
    paint();
    const int width = 761, height = 700;
    const scene::RgbaImage rows = render_scene_rows(view, width, height);
    const std::size_t row = (width * 3 + 3) / 4 * 4;
    std::string expected(row * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) expected[y * row + x * 3 + c] = static_cast<char>(rows.pixel(x, y)[2 - c]);
    std::string bitmap(expected.size(), '\0');
    std::vector<int> times_written(height, 0);
    int bands = 0;
    render_scene_bitmap(view, width, height, [&](int first_row, std::span<const uint8_t> band) {
        ASSERT_EQ(band.size() % row, 0u);
        const int rows = static_cast<int>(band.size() / row);
        ASSERT_TRUE(first_row >= 0 && first_row + rows <= height) << first_row;
        std::copy(band.begin(), band.end(), bitmap.begin() + static_cast<std::ptrdiff_t>(first_row * row));
        for (int y = first_row; y < first_row + rows; ++y) ++times_written[y];
        ++bands;
    });
    EXPECT_GT(bands, 2);
    EXPECT_EQ(std::count(times_written.begin(), times_written.end(), 1), height);
    EXPECT_TRUE(bitmap == expected);
}

// Within a run the drawing keeps its targets, and every picture's gizmo is kept by its look: each
// picture must still be what the view draws as a window draws it, the gizmo turned with the view
// and showing the mirror note of a mirrored part.
TEST_F(ProgramPicture, ThePicturesOfARunAreWhatTheirViewsDrawInAWindow) {
    paint();
    struct Restore {
        bool mirrored = part_mirrored;
        ~Restore() { part_mirrored = mirrored; }
    } restore;
    const auto show = [&](TViewFrom from, bool mirrored) {
        return [=, this] {
            part_mirrored = mirrored;
            view.show_view(from, panel.program());
        };
    };
    const std::vector<std::function<void()>> views{
        show(vFront, false),
        show(vLeft, false),
        show(vFront, true),
        show(vPerspective, false),
        [&] {  // the gizmo alone turned, as a drag in the perspective view turns it
            view.camera_arrows.move_around_target(10, 20);
            view.gizmo_changed();
        },
        show(vFront, false),
    };
    std::vector<scene::RgbaImage> drawn;
    {
        scene::HeadlessContext context;
        scene::Renderer renderer;
        renderer.set_keep_images(false);
        for (const auto& change : views) {
            change();
            scene::OffscreenTarget target(320, 240);
            view.draw(renderer, {320, 240});
            drawn.push_back(target.read_bottom_up());
        }
    }
    // Each differs from the view before it, the mirrored front and the turned gizmo by the gizmo alone.
    for (const auto& [a, b] : {std::pair{0, 1}, {0, 2}, {2, 3}, {3, 4}})
        ASSERT_NE(drawn[a].pixels, drawn[b].pixels) << a << " " << b;
    for (int run = 0; run < 2; ++run) {  // the second run finds every gizmo kept
        const PictureRunScope scope;
        for (std::size_t i = 0; i < views.size(); ++i) {
            views[i]();
            EXPECT_TRUE(render_scene_rows(view, 320, 240, false).pixels == drawn[i].pixels) << run << " " << i;
        }
    }
}

TEST_F(ProgramPicture, AProgramRendersFromItsStoredView) {
    panel.program()->get_camera()->set_view_from(vLeft);
    panel.program()->get_camera()->set_scene_scale(1);
    panel.program()->get_camera()->set_position(float3(-9, 0.28, 0.009));
    const QImage picture = render_program_picture(panel.editor, 400, 300);
    // Seen from the left the board is a thin upright band in the middle (above the gizmo).
    const QRect band = pixels_where(picture.copy(0, 0, 400, 100), [](QRgb p) { return qGray(p) < 200; });
    ASSERT_FALSE(band.isEmpty());
    EXPECT_LT(std::abs(band.center().x() - 200), 10);
    EXPECT_LT(band.width(), 20);
    EXPECT_GT(band.height(), 20);
}

}  // namespace
