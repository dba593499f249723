// Both plug-in libraries loaded together in the stand-in host on the example cabinet: a veneer
// put on an edge through bandedit's service shows in what millplan draws and exports.
#include <gmock/gmock.h>

#include <cmath>

#include "base/veneer_interfaces.h"
#include "cnc/storage/veneer_edges.h"
#include "platform/host/plugin_folder.h"
#include "platform/runtime/ini_file.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::IsEmpty;

class PluginsTogetherTest : public ::testing::Test {
protected:
    PluginsTogetherTest() {
        // bandedit writes its catalogue beside the file it was loaded from, which must not be
        // the build folder.
        fs::create_directories(plugins);
        fs::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
        fs::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
        h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
    }
    ~PluginsTogetherTest() override {
        // The objects live in the libraries, which go with unload_plugins.
        service = nullptr;
        millplan = nullptr;
        h.unload_plugins();
    }

    // Loads both libraries and puts "Oak" in the catalogue through the service.
    void start() {
        h.load_plugins(host::plugin_files(plugins));
        ASSERT_THAT(h.errors(), IsEmpty());
        for (const auto& entry : h.plugins()) {
            if (auto s = query<INPlugin_bandedit>(entry.instance)) service = s;
            if (auto m = query<IVeneers_set_selection_event>(entry.instance)) millplan = m;
        }
        ASSERT_TRUE(service) << "bandedit offers no veneer service";
        ASSERT_TRUE(millplan) << "millplan answers no veneer event";
        const TVeneer veneer = TVeneer::init("Oak", 0.0006, 0);
        service->put_item(veneer);
        oak = veneer._id;
    }

    host::CEntity& entity(const std::string& name) {
        host::CEntity* e = h.project().find_by_name(name);
        if (!e) throw Exception("no entity " + name);
        return *e;
    }
    void set_veneer(const std::string& panel, TVeneerSide side) {
        service->set_veneer(query<INBlock>(&entity(panel)).get(), side, oak);
    }

    void select_all() {
        std::vector<host::CEntity*> all;
        for (const auto& e : h.project().entities()) all.push_back(e.get());
        h.select(all);
    }
    void click(const char* hint) {
        host::CToolBarButton* button = h.toolbar().find_by_hint(hint);
        ASSERT_TRUE(button) << hint;
        ASSERT_EQ(h.click(*button), S_OK) << hint;
        ASSERT_THAT(h.errors(), IsEmpty());
    }

    host::CEntity* works_of(const std::string& panel) { return entity(panel).link("CNC.linkToCncChild.works").get(); }
    // The edge bands among the panel's works: the only meshes drawn black.
    std::vector<const host::MeshData*> bands_of(const std::string& panel) {
        std::vector<const host::MeshData*> bands;
        if (host::CEntity* works = works_of(panel))
            for (const auto& mesh : works->children())
                if (mesh->property(".material.default.diffuse.red") == "0" &&
                    mesh->property(".material.default.diffuse.green") == "0" &&
                    mesh->property(".material.default.diffuse.blue") == "0")
                    bands.push_back(&mesh->state().mesh);
        return bands;
    }
    // True when the band runs along x (a top or bottom edge), false along y (left or right).
    static bool runs_along_x(const host::MeshData& band) {
        const auto& first = band.vertices.front().position;
        const auto& last = band.vertices.back().position;
        const double dx = std::abs(double(last.x) - double(first.x)), dy = std::abs(double(last.y) - double(first.y));
        if ((dx > 0) == (dy > 0)) throw Exception("the band is not along one edge");
        return dx > 0;
    }
    int band_count() {
        int n = 0;
        for (const char* panel : panels) n += static_cast<int>(bands_of(panel).size());
        return n;
    }

    static constexpr const char* panels[] = {"Side left", "Side right", "Bottom", "Top", "Shelf", "Door"};

    ExampleHostFolder folder;
    fs::path plugins = folder.home / "Plugins";
    host::Host h;
    ComPtr<INPlugin_bandedit> service;
    ComPtr<IVeneers_set_selection_event> millplan;
    GUID oak{};
};

TEST_F(PluginsTogetherTest, RefreshDrawsAnEdgeBandOnlyWhereTheServiceSetAVeneer) {
    ASSERT_NO_FATAL_FAILURE(start());
    select_all();
    ASSERT_NO_FATAL_FAILURE(click("Refresh selected"));
    for (const char* panel : panels) ASSERT_TRUE(works_of(panel)) << panel;
    EXPECT_EQ(band_count(), 0) << "the example cabinet stores no veneer ids";
    const size_t bottom_meshes = works_of("Bottom")->children().size();

    set_veneer("Bottom", vs_top);
    select_all();
    ASSERT_NO_FATAL_FAILURE(click("Refresh selected"));
    const auto bands = bands_of("Bottom");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(works_of("Bottom")->children().size(), bottom_meshes + 1);
    EXPECT_EQ(band_count(), 1);
    // The zig-zag along the top edge of the Bottom's 564 x 560 x 18 plate.
    EXPECT_EQ(bands[0]->vertices.size(), veneer_edge_polyline(vs_top, {564, 560, 18}, 0).size());
    EXPECT_TRUE(runs_along_x(*bands[0]));
}

TEST_F(PluginsTogetherTest, TheVeneerEventRedrawsTheSelectionOnly) {
    ASSERT_NO_FATAL_FAILURE(start());
    select_all();
    ASSERT_NO_FATAL_FAILURE(click("Refresh selected"));
    const std::string door_works = works_of("Door")->uid_text();

    set_veneer("Bottom", vs_left);
    set_veneer("Door", vs_right);
    h.select({&entity("Bottom")});
    // What bandedit sends once it has written the veneers of the selection.
    millplan->Veneers_set_selection(&h.project().selection());
    ASSERT_THAT(h.errors(), IsEmpty());
    const auto bands = bands_of("Bottom");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_FALSE(runs_along_x(*bands[0]));
    EXPECT_EQ(works_of("Door")->uid_text(), door_works) << "a panel outside the selection is not redrawn";
    EXPECT_THAT(bands_of("Door"), IsEmpty());
}

TEST_F(PluginsTogetherTest, TheExportFillsVeneerTagsThroughTheService) {
    const fs::path out = folder.home / "out";
    {
        rt::IniFile ini(folder.home / "Plugins" / "CNC" / "setup_cnc.ini");
        ini.write_string("Config", "export_main_directory", out.string() + "/");
        ini.write_string("Config", "export_report_main_directory", out.string() + "/");
        ini.write_string("Config", "filename_assemblyTAGS", "[TRVKPart.Name]_[TRVKPart.VeneerTopMaterial]");
    }
    ASSERT_NO_FATAL_FAILURE(start());
    set_veneer("Bottom", vs_top);
    select_all();
    ASSERT_NO_FATAL_FAILURE(click("Export selected"));

    std::vector<std::string> names;
    for (const auto& f : fs::recursive_directory_iterator(out))
        if (f.is_regular_file()) names.push_back(f.path().filename().string());
    EXPECT_THAT(names, Contains("Bottom_Oak.dxf"));
    EXPECT_THAT(names, Contains("Top_.dxf"));
    // The host counts the Door's edges as veneered, but no catalogue id is stored for them.
    EXPECT_THAT(names, Contains("Door__unknown_veneer_.dxf"));
}

}  // namespace
}  // namespace plugin_test
