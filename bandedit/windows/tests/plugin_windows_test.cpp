// The plug-in object opens its two windows in the host's panels and closes them at shut-down;
// loaded as a library beside millplan, a veneer chosen in the block window is drawn at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <QComboBox>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "bandedit/windows/tests/veneer_example.h"
#include "platform/host/plugin_folder.h"
#include "platform/runtime/tests/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> panel_captions(host::Host& h) {
    std::vector<std::string> captions;
    for (const auto& docker : h.main_window().dock_site().dockers()) captions.push_back(docker->caption());
    return captions;
}

TEST(PluginWindows, OpenInTwoPanelsAtInitAndLeaveThemAtShutDown) {
    rt::testing::TempDir dir;
    veneer_example::VeneerExample ex(dir.path());
    EXPECT_THAT(panel_captions(ex.h), ElementsAre("Veneer list", "Veneers"));
    ASSERT_TRUE(ex.items_form());
    ASSERT_TRUE(ex.block_form());
    EXPECT_TRUE(ex.plugin->windows());

    ex.h.unload_plugins();
    for (const auto& docker : ex.h.main_window().dock_site().dockers()) EXPECT_EQ(docker->plugin_window(), 0);
    EXPECT_EQ(ex.plugin->windows(), nullptr);
    EXPECT_TRUE(fs::exists(ex.catalogue));
}

// The example settings in a host folder of their own, and both plug-in libraries in its
// "Plugins" folder (bandedit keeps its catalogue beside the file it was loaded from).
class HostFolder {
public:
    HostFolder() {
        fs::copy(fs::path(EXAMPLES_DIR) / "settings", dir.path(), fs::copy_options::recursive);
        fs::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
        fs::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
    }
    rt::testing::TempDir dir;
    fs::path plugins = dir / "Plugins";
    rt::testing::ScopedEnv home{"TARVIK_HOME", dir.path().string()};
};

// For each edge band millplan drew on the panel (its meshes drawn black): whether it runs along x.
std::vector<bool> bands_along_x(host::CEntity& panel) {
    std::vector<bool> along_x;
    const auto works = panel.link("CNC.linkToCncChild.works");
    if (!works) return along_x;
    for (const auto& mesh : works->children()) {
        bool black = true;
        for (const char* channel : {"red", "green", "blue"})
            black = black && mesh->property(std::string(".material.default.diffuse.") + channel) == "0";
        const auto& vertices = mesh->state().mesh.vertices;
        if (!black || vertices.empty()) continue;
        along_x.push_back(std::fabs(double(vertices.back().position.y) - double(vertices.front().position.y)) < 1e-9);
    }
    return along_x;
}

TEST(PluginLibraries, MillplanDrawsTheVeneerChosenInTheBlockWindowAtOnce) {
    HostFolder folder;
    host::Host h;
    h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
    h.load_plugins(host::plugin_files(folder.plugins));
    ASSERT_THAT(h.errors(), IsEmpty());
    ASSERT_THAT(panel_captions(h), ElementsAre("Veneer list", "Veneers"));
    // The window lives in the library's own copy of the code: it is reached as a plain widget.
    QWidget* form = ui::widget_from_handle(h.main_window().dock_site().dockers()[1]->plugin_window());
    ASSERT_TRUE(form);
    auto* top = form->findChild<QComboBox*>("combo_width_a");
    ASSERT_TRUE(top);

    host::CEntity& bottom = *h.project().find_by_name("Bottom");
    h.select({&bottom});
    ASSERT_EQ(h.click(*h.toolbar().find_by_hint("Refresh selected")), S_OK);
    EXPECT_THAT(bands_along_x(bottom), IsEmpty());
    ASSERT_TRUE(top->isEnabled());
    ASSERT_EQ(top->itemText(1), "veneer1") << "the new catalogue's default veneer";

    QTest::keyClicks(top, "v");
    EXPECT_THAT(h.errors(), IsEmpty());
    // The top edge, and the length edge the host counted as veneered, now stored as well.
    EXPECT_THAT(bands_along_x(bottom), ElementsAre(false, true));
    h.unload_plugins();
}

}  // namespace
