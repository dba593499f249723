// tarvik export --key bmp / jpg: the tarvik program itself with both plug-ins, run as a user runs
// it on a machine without a display: one picture of each CNC panel, settings left as they were.
#include <gmock/gmock.h>

#include <QImage>

#include <map>

#include "cnc/formats/external_program.h"
#include "cnc/view/tests/picture_measures.h"
#include "platform/runtime/file_replace.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"
#include "cnc/plugin/tests/plugin_fixture.h"

namespace plugin_test {
namespace {

namespace fs = std::filesystem;

class TarvikPictureExport : public ::testing::Test {
protected:
    TarvikPictureExport() {
        fs::create_directories(plugins);
        fs::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
        fs::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
        // Small pictures: the test is about the road, not the size.
        rt::IniFile(ini).write_string("Config", "export_picture_high", "240");
        settings = rt::read_file_bytes(ini);
    }

    // The pictures written, by name.
    std::map<std::string, QImage> export_pictures(const std::string& key) {
        const fs::path out = folder.home / key;
        const TProgramRun run =
            run_program({TARVIK_PATH, "export", std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json", "--home",
                         folder.home.string(), "--plugins", plugins.string(), "--out", out.string(), "--key", key},
                        std::chrono::minutes(5));
        EXPECT_EQ(run.outcome, TProgramRun::ended) << run.error;
        EXPECT_EQ(run.exit_code, 0);
        std::map<std::string, QImage> pictures;
        if (!fs::exists(out)) return pictures;
        for (const auto& e : fs::recursive_directory_iterator(out))
            if (e.path().extension() == "." + key)
                pictures[e.path().filename().string()] = QImage(QString::fromStdString(e.path().string()));
        return pictures;
    }

    ExampleHostFolder folder;
    fs::path plugins = folder.home / "Plugins";
    fs::path ini = folder.home / "Plugins" / "CNC" / "setup_cnc.ini";
    std::string settings;
    // No display of any kind: the plug-in draws through its headless context.
    rt::testing::ScopedEnv no_x{"DISPLAY", std::nullopt};
    rt::testing::ScopedEnv no_wayland{"WAYLAND_DISPLAY", std::nullopt};
    rt::testing::ScopedEnv no_platform{"QT_QPA_PLATFORM", std::nullopt};
    // This toolchain's leak checker crashes at the exit of a sanitized tarvik that has written a
    // JPEG (on the thread-local block of the image plug-in Qt has unloaded by then); the leaks
    // of the picture export are checked in process by the view's tests.
    rt::testing::ScopedEnv no_leak_check{"ASAN_OPTIONS", "detect_leaks=0"};
};

TEST_F(TarvikPictureExport, EveryCncPanelGetsAPictureAndTheSettingsStayAsTheyWere) {
    for (const std::string key : {"bmp", "jpg"}) {
        const std::map<std::string, QImage> pictures = export_pictures(key);
        EXPECT_EQ(pictures.size(), 6u) << key;
        EXPECT_TRUE(pictures.count("01_Door_Door_C0FFEE." + key)) << key;
        for (const auto& [name, picture] : pictures) {
            ASSERT_FALSE(picture.isNull()) << name;
            EXPECT_EQ(picture.height(), 240) << name;
            EXPECT_GE(picture.width(), 24) << name;
            EXPECT_LE(picture.width(), 2400) << name;
            EXPECT_GT(dark_pixels(picture), 50) << name;  // the board's works, not a blank page
        }
        EXPECT_EQ(rt::read_file_bytes(ini), settings) << key;
    }
}

// Exported again into the same folder, each picture replaces whatever stands under its name, longer
// or shorter, byte for byte as into an empty folder.
TEST_F(TarvikPictureExport, ExportedAgainThePicturesReplaceOldFilesOfAnyLength) {
    const fs::path out = folder.home / "bmp";
    std::map<fs::path, std::string> first;
    export_pictures("bmp");
    for (const auto& e : fs::recursive_directory_iterator(out))
        if (e.path().extension() == ".bmp") first[e.path()] = rt::read_file_bytes(e.path());
    ASSERT_EQ(first.size(), 6u);
    bool longer = true;
    for (const auto& [path, bytes] : first) {
        rt::write_file_bytes(path, longer ? bytes + std::string(100000, 'x') : std::string("BM"));
        longer = !longer;
    }
    export_pictures("bmp");
    for (const auto& [path, bytes] : first) EXPECT_TRUE(rt::read_file_bytes(path) == bytes) << path;
}

}  // namespace
}  // namespace plugin_test
