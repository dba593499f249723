// The picture exporters and the hidden window of the export run, on the example's left side.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "cnc/export/exporter_registry.h"
#include "cnc/export/part_picture_export.h"
#include "cnc/view/picture_exporters.h"
#include "cnc/view/picture_window.h"
#include "cnc/view/program_picture.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/tests/picture_measures.h"
#include "cnc/view/viewer_frame.h"
#include "cnc/view/viewer_picture.h"
#include "platform/runtime/text_encoding.h"

namespace {

namespace fs = std::filesystem;

// Each case gives a viewer size and an asked height. The picture keeps that height and takes its
// width as height × viewer width / viewer height, with halves rounded to the even neighbour:
// 1000x300 at 1000 gives 3333.3, so 3333, and 3x2 at 5 gives 7.5, so 8. A 0x0 viewer gives a
// square picture, a width that would round to 0 becomes 1, and a height of 0 throws.
TEST(PictureSize, IsTheHeightAskedForAndTheViewersShape) {
    const struct {
        QSize viewer;
        int height;
        QSize picture;
    } cases[] = {
        {{800, 400}, 2000, {4000, 2000}},
        {{1000, 300}, 1000, {3333, 1000}},
        {{3, 2}, 5, {8, 5}},    // 7.5 to the even neighbour
        {{5, 2}, 1, {2, 1}},    // 2.5 likewise
        {{0, 0}, 300, {300, 300}},  // a viewer never laid out
        {{1, 100}, 10, {1, 10}},    // never 0 wide
    };
    // The streamed viewer size names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(picture_size(c.viewer, c.height), c.picture) << c.viewer.width() << "x" << c.viewer.height();
    EXPECT_THROW(picture_size({800, 400}, 0), Exception);
}

// Each test starts from settings saved with a picture height of 300 and a front view, while the
// program's own camera looks from the left. A picture seen from the left therefore shows the
// stored view was used, and the saved settings file can be compared byte for byte afterwards.
class PictureExport : public ::testing::Test {
protected:
    PictureExport() {
        GetConfig()->set_export_picture_high(300);
        GetConfig()->set_view_from(vFront);
        // Saving before reading the file makes the snapshot match what is on disk, so any later
        // write by an export shows up as a difference.
        GetConfig()->save_config();
        settings = rt::read_file_bytes(ini);
        panel.program()->get_camera()->set_view_from(vLeft);
        // The part named "Side left" receives the program with its left camera, and the tests then
        // show or export that part.
        write_cnc_to_part(panel.program(), part());
        install_picture_window();
    }
    // The picture window installed by the constructor is taken down with each fixture, so no test
    // leaves it behind.
    ~PictureExport() override { uninstall_picture_window(); }

    // The part is looked up by name on every call instead of being held across the fixture's life.
    ComPtr<IPartEntity> part() { return query<IPartEntity>(panel.project->find_by_name("Side left")); }
    // The export run's step for the part, with the exporter; the picture written.
    QImage export_with(const ComPtr<IExporter>& exporter, const char* extension) {
        // The extension is passed so each format writes its own file in the temporary folder.
        // Reading the file back gives a null image when nothing readable was written.
        const fs::path file = dir.path() / (std::string("side.") + extension);
        export_part_picture(*exporter, file.string(), part(), query<INProject>(panel.project), panel.program());
        return QImage(QString::fromStdString(file.string()));
    }

    ExamplePanel panel;
    rt::testing::TempDir dir;
    fs::path ini = fs::path(std::getenv("TARVIK_HOME")) / "Plugins" / "CNC" / "setup_cnc.ini";
    std::string settings;
};

TEST_F(PictureExport, TheHiddenWindowShowsThePanelFromItsStoredViewAtTheLayoutsSize) {
    TPictureWindow window;
    const QSize expected = picture_viewer_size();
    EXPECT_EQ(window.viewer().viewer()->size(), expected);
    // At a 1280x800 screen the hidden window's viewer is 672x586. The next check shows that the
    // default size is the one for the primary screen's available size grown to at least 1280x800.
    EXPECT_EQ(picture_viewer_size({1280, 800}), QSize(672, 586));
    EXPECT_EQ(expected, picture_viewer_size(QGuiApplication::primaryScreen()->availableSize().expandedTo({1280, 800})));
    window.show_part(part(), query<INProject>(panel.project));
    const scene::Camera& camera = window.viewer().view_scene().camera;
    // The setting still says front after the window has shown the part from the left.
    EXPECT_EQ(camera.direction.x, 1);  // from the left
    EXPECT_EQ(GetConfig()->get_view_from(), vFront);
}

TEST_F(PictureExport, BitmapAndJpegAreThePictureOfTheViewAndChangeNoSetting) {
    const QSize expected = picture_size(picture_viewer_size(), 300);

    const QImage bmp = export_with(make_object<CBMP>(), "bmp");
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), expected);
    EXPECT_GT(dark_pixels(bmp), 100);
    // The top-left corner is pure white, which is the export's background rather than the view's.
    EXPECT_EQ(bmp.pixel(0, 0), qRgb(255, 255, 255));
    const std::string bytes = rt::read_file_bytes(dir.path() / "side.bmp");
    ASSERT_GT(bytes.size(), 30u);
    // This is the bitmap file header: "BM" is the signature, and byte 28 is the low byte of the
    // bits-per-pixel field, so 24 means three bytes per pixel with no alpha.
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes[28], 24);  // bits per pixel

    const QImage jpg = export_with(make_object<CJpg>(), "jpg");
    ASSERT_FALSE(jpg.isNull());
    EXPECT_EQ(jpg.size(), expected);
    EXPECT_GT(dark_pixels(jpg), 100);

    // Exporting changes no setting in memory, marks none as edited and leaves the settings file as
    // the constructor read it.
    EXPECT_EQ(GetConfig()->get_view_from(), vFront);
    EXPECT_FALSE(GetConfig()->get_was_edited());
    EXPECT_EQ(rt::read_file_bytes(ini), settings);
}

TEST_F(PictureExport, ThePictureLeavesTheViewAsItWasAndNeedsAViewer) {
    TViewerFrame frame;
    frame.set_editor(panel.editor);
    frame.resize(400, 317);
    frame.layout()->activate();
    const scene::Color background = frame.view_scene().background;
    const fs::path file = dir.path() / "view.bmp";
    // An export straight from a frame sizes its picture from that frame's viewer at the configured
    // height of 300. The frame's background is restored once the export is done.
    EXPECT_TRUE(make_object<CBMP>()->ExportPicture(file.string(), panel.program(), &frame));
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), picture_size(frame.viewer()->size(), 300));
    EXPECT_EQ(frame.view_scene().background, background);
    // Rows of a width that is no multiple of four bytes are padded in the file.
    frame.resize(401, 317);
    frame.layout()->activate();
    EXPECT_TRUE(make_object<CBMP>()->ExportPicture(file.string(), panel.program(), &frame));
    const QImage odd(QString::fromStdString(file.string()));
    const QSize odd_size = picture_size(frame.viewer()->size(), 300);
    ASSERT_EQ(odd.size(), odd_size);
    // The size is 54 header bytes plus 300 rows, each row rounded up to a multiple of four bytes.
    // For example, a 401-pixel row uses 1203 bytes and is stored in 1204.
    EXPECT_EQ(fs::file_size(file), 54u + static_cast<std::size_t>((odd_size.width() * 3 + 3) / 4 * 4) * 300u);
    // The right edge stays white in both the first and the last row.
    EXPECT_EQ(odd.pixel(odd_size.width() - 1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(odd.pixel(odd_size.width() - 1, 299), qRgb(255, 255, 255));
    EXPECT_GT(dark_pixels(odd), 100);
    // A missing frame and a folder that does not exist both throw rather than returning false.
    EXPECT_THROW(make_object<CJpg>()->ExportPicture(file.string(), panel.program(), nullptr), Exception);
    EXPECT_THROW(make_object<CJpg>()->ExportPicture((dir.path() / "missing" / "x.jpg").string(), panel.program(), &frame),
                 Exception);
}

// Within a run the bitmap rows come through one buffer and one target: a narrower picture after a
// wider one must find no pixel of the one before, in its pixels or in its rows' padding.
TEST_F(PictureExport, BitmapsOfOneRunAreEachTheirViewsPictureWithZeroPadding) {
    TViewerFrame frame;
    frame.set_editor(panel.editor);
    // The scope is held across the whole loop, so every export below belongs to one run.
    const PictureRunScope run;
    // The run's drawing is prepared first at 123x45, so the first export already finds buffers of
    // another size.
    prepare_picture_drawing(123, 45);  // ahead, of a size none of the pictures has
    const fs::path file = dir.path() / "run.bmp";
    // In this order a narrower picture follows a wider one twice: 401 after 402, and 400 after
    // 403.
    for (const int width : {402, 401, 403, 400}) {
        frame.resize(width, 317);
        frame.layout()->activate();
        ASSERT_TRUE(make_object<CBMP>()->ExportPicture(file.string(), panel.program(), &frame));
        // The expected picture is the viewer rendered directly at height 300. Both images are
        // converted to RGB32 so that only the pixels are compared, not the formats.
        const QImage expected = render_viewer_picture(frame, 300).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32), expected)
            << width;
        const std::string bytes = rt::read_file_bytes(file);
        // "used" is the number of pixel bytes in a row and "row" is that number rounded up to
        // four. For a picture 1000 wide, used is 3000 and row is 3000 with no padding; for 1001
        // wide, used is 3003 and row is 3004.
        const std::size_t used = static_cast<std::size_t>(expected.width()) * 3, row = (used + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 54 + row * 300) << width;
        std::size_t padding_set = 0;
        for (std::size_t y = 0; y < 300; ++y)
            for (std::size_t i = used; i < row; ++i) padding_set += bytes[54 + y * row + i] != 0;
        EXPECT_EQ(padding_set, 0u) << width;
    }
}

TEST(PictureExporters, RegisterBeforeTheFormatsUnderTheirKeys) {
    register_picture_exporters();
    EXPECT_TRUE(supports<IExporter>(FindExporter("bmp")));
    EXPECT_TRUE(supports<IExporter>(FindExporter("jpg")));
    std::string text = "x";
    // A picture exporter refuses export to text with EAbstractError.
    EXPECT_THROW(FindExporter("bmp")->ExportToText(nullptr, text), EAbstractError);
    unregister_picture_exporters();
    // Unregistering empties the registry, which is then released.
    EXPECT_EQ(ExporterRegistry()->count(), 0);
    release_exporter_registry();
}

}  // namespace
