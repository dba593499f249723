/*
 * Loads the built test plug-in library into a host, then checks its behaviour through the probe's
 * trace and through host state. The checks cover the plug-in list order, hook answers, what a
 * click writes and restores, unloading, and refusing libraries without create_object. The witness
 * is added before the library loads, so the probe finds it while walking the plug-in list.
 */
#include <gtest/gtest.h>

#include "base/tapi/hook_application.h"
#include "base/tapi/host_status.h"
#include "platform/host/host.h"
#include "platform/host/project_file.h"
#include "platform/host/tests/plugin/test_probe.h"

namespace host {
namespace {

class CWitness : public CInterfacedObject, public virtual ITestWitness {
public:
    // Counts the probe's destruction calls.
    void plugin_destroyed() override { ++destroyed; }
    int destroyed = 0;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ITestWitness>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

class PluginLoadingTest : public ::testing::Test {
protected:
    PluginLoadingTest() {
        load_project_text(h.project(), R"({"entities": [
            {"kind": "part", "name": "P", "size": [0.6, 0.4, 0.018]},
            {"kind": "part", "name": "Q", "size": [0.6, 0.4, 0.018], "position": [1, 0, 0]}]})",
                          "t.json");
        // Must come before load_plugins, because the probe looks for the witness in its
        // initialized call.
        h.add_plugin("witness", witness);
        h.load_plugins({TEST_PLUGIN_PATH});
    }

    // Finds the probe by asking each plug-in instance for ITestProbe.
    std::string trace() {
        for (const auto& p : h.plugins())
            if (auto probe = query<ITestProbe>(p.instance)) return probe->trace();
        return "(no probe)";
    }
    CEntity& named(const char* name) { return *h.project().find_by_name(name); }

    Host h;
    ComPtr<CWitness> witness = make_object<CWitness>();
};

TEST_F(PluginLoadingTest, ThePluginSeesThePluginListInLoadOrder) {
    // Only the barcode plug-in and the probe answer IPlugin; the witness adds no name.
    EXPECT_EQ(trace(), "init\ninitialized: parts.tallymark test.probe\n");
    // The three plug-ins are barcode, witness and library, in that order; the library is named by
    // its path.
    ASSERT_EQ(h.plugins().size(), 3u);
    EXPECT_EQ(h.plugins()[2].name, TEST_PLUGIN_PATH);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(PluginLoadingTest, ThePluginAnswersHooks) {
    CToolBarButton* button = h.toolbar().find_by_hint("Probe");
    ASSERT_TRUE(button);
    // Stays disabled until a selection change reaches the probe.
    EXPECT_FALSE(button->enabled());
    h.select({&named("P")});
    EXPECT_TRUE(button->enabled());
    h.move_selection({0, 0.1, 0});
    EXPECT_EQ(named("P").property("probe.before_move"), "1");
    EXPECT_EQ(named("P").property("probe.after_move"), "1");
    EXPECT_EQ(h.caption(named("Q")), "[Q]");
    h.drag_part();
    EXPECT_NE(trace().find("selection 1\nbefore move\nafter move\ndrag part\n"), std::string::npos) << trace();
}

// Q is selected before P so that the restored order can be checked.
TEST_F(PluginLoadingTest, AClickWritesIntoTheProjectAndPutsTheHostStateBack) {
    h.select({&named("Q"), &named("P")});
    h.project().set_modified(false);
    h.log().clear();
    EXPECT_EQ(h.click(*h.toolbar().find_by_hint("Probe")), S_OK);

    EXPECT_EQ(named("P").property("probe.clicked"), "-1");
    EXPECT_EQ(h.toolbar().find_by_hint("Probe")->bitmap(), "Probe_ON");
    ComPtr<CEntity> works = named("Q").link("probe.works");
    ASSERT_TRUE(works);
    ASSERT_EQ(works->children().size(), 1u);
    EXPECT_EQ(works->children()[0]->GetTriangleCount(), 1);
    // A block and a mesh for each of the two selected entities.
    EXPECT_EQ(h.log().lines(CallKind::create).size(), 4u);
    // The selection came back in its order, the modified flag as it was.
    const auto& selected = h.project().selection().entities();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->name(), "Q");
    // The only modified call logged is the probe's own restore, to the saved "false".
    EXPECT_EQ(h.log().lines(CallKind::modified), std::vector<std::string>{"false"});
    EXPECT_FALSE(h.project().modified());
}

// The witness count shows the plug-in object was released, and its button lost its handler.
TEST_F(PluginLoadingTest, UnloadingReleasesThePluginBeforeItsLibraryGoes) {
    h.select({&named("P")});
    h.unload_plugins();
    EXPECT_EQ(witness->destroyed, 1);
    EXPECT_FALSE(h.toolbar().buttons()[0]->has_handler());
    ASSERT_EQ(h.plugins().size(), 1u);  // the host's own barcode plug-in stays
    EXPECT_TRUE(h.errors().empty());
    // The test program's own attach count stays zero, because the plug-in attached through its own
    // copy of the base library.
    EXPECT_EQ(ApplicationAttachCount(), 0) << "the plug-in bound its own copy, not the host's";
}

// A missing file and a library without create_object both throw EPluginError, and neither joins
// the plug-in list.
TEST(PluginLibrary, LibrariesThatAreNoPluginsAreRefused) {
    Host h;
    EXPECT_THROW(h.load_plugin("/nonexistent/libnothing.so"), EPluginError);
    try {
        h.load_plugin("libm.so.6");
        ADD_FAILURE();
    } catch (const EPluginError& e) {
        EXPECT_NE(std::string(e.what()).find("has no create_object"), std::string::npos) << e.what();
    }
    EXPECT_EQ(h.plugins().size(), 1u);
}

}  // namespace
}  // namespace host
