// libbandedit.so as the host loads it: its own copy of the base library, found by other
// plug-ins through the plug-in list.
#include <gtest/gtest.h>

#include "base/veneer_interfaces.h"
#include "platform/host/host.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/tests/test_files.h"

namespace {

// The id of the one catalogue entry the first test adds; the saved file is then searched for this
// same id as a section header.
constexpr GUID oak = make_guid("{6F1C2A3B-0000-4000-8000-000000000001}");

class PluginLibraryTest : public ::testing::Test {
protected:
    // Copies the built library into the temporary folder so that the catalogue written at unload
    // lands beside this copy. The body can use `library` because members are initialised before it
    // runs.
    PluginLibraryTest() { std::filesystem::copy_file(BANDEDIT_PATH, library); }

    // Builds a fresh list on each call of every plug-in entry that answers the bandedit interface,
    // skipping the rest. Its size is therefore the number of veneer services the host has loaded.
    std::vector<ComPtr<INPlugin_bandedit>> services() {
        std::vector<ComPtr<INPlugin_bandedit>> out;
        for (const auto& entry : h.plugins())
            if (auto service = query<INPlugin_bandedit>(entry.instance)) out.push_back(service);
        return out;
    }

    rt::testing::TempDir dir;
    // Declared after `dir` because its initialiser reads `dir`; reversing the two would read an
    // unbuilt member.
    std::filesystem::path library = dir / "libbandedit.so";
    host::Host h;
};

TEST_F(PluginLibraryTest, TheServiceWorksThroughThePluginListAndTheCatalogueLandsBesideTheLibrary) {
    host::EntityState s;
    s.name = "P";
    s.size = float3(0.6, 0.4, 0.018);
    host::CEntity& p = *h.project().add_entity(s);

    h.load_plugins({library.string()});
    ASSERT_EQ(services().size(), 1u);
    INPlugin_bandedit& service = *services()[0];
    service.put_item(TVeneer::init(oak, "Oak", 0.0006, 0));
    service.set_veneer(&p, vs_bottom, oak);
    GUID id;
    EXPECT_TRUE(service.get_veneer(&p, vs_bottom, id));
    EXPECT_EQ(id, oak);
    // Setting the bottom edge raises the width count to 1.
    EXPECT_EQ(p.state().veneer_width_count, 1);

    // Unloading is what saves the catalogue.
    h.unload_plugins();
    EXPECT_TRUE(h.errors().empty());
    const std::string text = rt::read_file_bytes(dir / "libbandedit.ini");
    // The file uses CRLF line ends, with the veneer id as the section name.
    EXPECT_NE(text.find("[{6F1C2A3B-0000-4000-8000-000000000001}]\r\nname=Oak\r\nthickness=0.0006"), std::string::npos)
        << text;
}

TEST_F(PluginLibraryTest, EachCreateObjectMakesAnIndependentObject) {
    // The same path given twice yields two plug-in entries, each with its own object.
    h.load_plugins({library.string(), library.string()});
    auto both = services();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].get(), both[1].get());
    both[0]->put_item(TVeneer::init(oak, "Oak", 0.0006, 0));
    TVeneer v;
    // The second object cannot see the entry put into the first, so each object keeps its own
    // catalogue in memory.
    EXPECT_FALSE(both[1]->get_item(oak, v));
    // Drops the test's references before unloading, so none is released after the library that
    // made them is unloaded.
    both.clear();
    h.unload_plugins();
    EXPECT_TRUE(h.errors().empty());
}

}  // namespace
