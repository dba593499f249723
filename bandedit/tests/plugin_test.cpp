// The plug-in object in the stand-in host, linked into the test: life cycle, the veneer service
// and the events it sends.
#include "bandedit/plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bandedit/block_veneers.h"
#include "bandedit/tests/veneer_listeners.h"
#include "bandedit/veneer_broadcast.h"
#include "base/event_registry.h"
#include "base/tapi/host_status.h"
#include "platform/host/host.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/tests/test_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// `oak` is the only id the tests add to the catalogue; `beech` is never added and serves as an
// unknown id.
constexpr GUID oak = make_guid("{6F1C2A3B-0000-4000-8000-000000000001}");
constexpr GUID beech = make_guid("{6F1C2A3B-0000-4000-8000-000000000002}");
// `oak`'s id as text, the form in which a block's edge property stores it.
const std::string oak_text = "{6F1C2A3B-0000-4000-8000-000000000001}";

class PlugInTest : public ::testing::Test {
protected:
    // Registers a listening plug-in alongside bandedit, so the tests can see which veneer events
    // reach other plug-ins.
    PlugInTest() {
        h.add_plugin("listener", listener);
        h.add_plugin("bandedit", plugin);
    }
    // Unloads whatever is still loaded, so every test shuts the plug-in down even if it did not do
    // so itself.
    ~PlugInTest() override { h.unload_plugins(); }

    // `length` and `width` preset the block's edge counts, so a test can build blocks whose counts
    // disagree with the ids stored in `properties`.
    host::CEntity& part(const std::string& name, int32_t length = 0, int32_t width = 0,
                        std::map<std::string, std::string> properties = {}) {
        host::EntityState s;
        s.name = name;
        s.size = float3(0.6, 0.4, 0.018);
        s.veneer_length_count = length;
        s.veneer_width_count = width;
        s.properties = std::move(properties);
        return *h.project().add_entity(std::move(s));
    }
    GUID default_id() { return plugin->veneer_items().default_id(); }
    // The host's log of property writes, used to prove that a call wrote nothing to the block.
    std::vector<std::string> property_writes() { return h.log().lines(host::CallKind::property); }

    rt::testing::TempDir dir;
    std::filesystem::path catalogue = dir / "libbandedit.ini";
    // Records messages instead of showing them. `scoped_ui` installs it before the host and
    // plug-in are built, so messages from load and unload are captured.
    std::shared_ptr<rt::HeadlessUi> ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped_ui{ui};
    host::Host h;
    ComPtr<CVeneerEventsPlugin> listener = make_object<CVeneerEventsPlugin>();
    // The plug-in reads and saves its catalogue at this path in the temporary folder.
    ComPtr<CPlugIn> plugin = make_object<CPlugIn>(catalogue);
    // Refers to the plug-in through its veneer interface; it stays valid as long as `plugin` holds
    // the object.
    INPlugin_bandedit& service = *plugin;
};

TEST_F(PlugInTest, SetVeneerPutsOneEdgeOnThePartAndClearsTheOthers) {
    h.start_plugins();
    host::CEntity& p = part("P");
    // Starts non-empty so the loop proves that a false answer also clears the id.
    GUID id{1};
    for (TVeneerSide side : {vs_left, vs_right, vs_top, vs_bottom}) {
        EXPECT_FALSE(service.get_veneer(&p, side, id));
        EXPECT_TRUE(id.is_empty());
    }

    // Only one edge may hold a veneer, so setting top after left replaces left; neither count
    // tracks the left edge afterwards.
    service.set_veneer(&p, vs_left, default_id());
    service.set_veneer(&p, vs_top, default_id());
    EXPECT_TRUE(service.get_veneer(&p, vs_top, id));
    EXPECT_EQ(id, default_id());
    EXPECT_FALSE(service.get_veneer(&p, vs_left, id));
    // The order property records the edge now set, top counts as a width edge, and `get_order`
    // lists top first with left filling the remaining three slots.
    EXPECT_EQ(p.property(".veneer.order"), "2");
    EXPECT_EQ(p.state().veneer_length_count, 0);
    EXPECT_EQ(p.state().veneer_width_count, 1);
    EXPECT_THAT(service.get_order(&p), ElementsAre(vs_top, vs_left, vs_left, vs_left));

    // The raw setter also leaves a single edge, as the raw read of top returning false shows.
    service.set_veneer_raw(&p, vs_right, default_id());
    EXPECT_TRUE(service.get_veneer_raw(&p, vs_right, id));
    EXPECT_FALSE(service.get_veneer_raw(&p, vs_top, id));
    EXPECT_THAT(listener->heard, IsEmpty());  // the service itself sends no events
}

TEST_F(PlugInTest, AnIdOutsideTheCatalogueLeavesTheBlockAlone) {
    h.start_plugins();
    // The block has one length edge holding `oak`, but the fresh catalogue holds only its default,
    // so `oak` is unknown here.
    host::CEntity& p = part("P", 1, 0, {{".veneer.left", oak_text}});
    // An id outside the catalogue and the empty id are both refused: the host logs no property
    // write, and the stored left edge is kept.
    service.set_veneer(&p, vs_top, beech);
    service.set_veneer(&p, vs_top, GUID{});
    EXPECT_THAT(property_writes(), IsEmpty());
    EXPECT_EQ(p.property(".veneer.left"), oak_text);
}

TEST_F(PlugInTest, CountsThatDisagreeShowPlaceholdersButTheRawViewShowsTheStoredIds) {
    h.start_plugins();
    // The counts say one length edge while two edges store `oak`. The checked reader follows the
    // counts, so left shows `placeholder_id` and top shows nothing; the raw reader still returns
    // the stored `oak`.
    host::CEntity& p = part("P", 1, 0, {{".veneer.left", oak_text}, {".veneer.top", oak_text}});
    GUID id;
    EXPECT_TRUE(service.get_veneer(&p, vs_left, id));
    EXPECT_EQ(id, placeholder_id);
    for (TVeneerSide side : {vs_right, vs_top, vs_bottom}) EXPECT_FALSE(service.get_veneer(&p, side, id));
    EXPECT_TRUE(service.get_veneer_raw(&p, vs_top, id));
    EXPECT_EQ(id, oak);
}

TEST_F(PlugInTest, ASideOutsideTheFourEdgesOrANilBlockRaises) {
    h.start_plugins();
    host::CEntity& p = part("P");
    GUID id;
    // Sides run only over the four edges, so 4 and 200 raise `EListError`. A nil block raises
    // `EOleSysError` instead.
    EXPECT_THROW(service.get_veneer(&p, static_cast<TVeneerSide>(4), id), EListError);
    EXPECT_THROW(service.set_veneer(&p, static_cast<TVeneerSide>(200), default_id()), EListError);
    EXPECT_THROW(service.get_veneer(nullptr, vs_left, id), EOleSysError);
    EXPECT_THROW(service.get_order(nullptr), EOleSysError);
}

TEST_F(PlugInTest, CatalogueChangesAreAnnouncedEvenWhenRefused) {
    h.start_plugins();
    auto window = make_object<CItemsChangeListener>();
    // The cast picks the `INPlugin_bandedit` base as the event source the window connects to.
    ASSERT_TRUE(ConnectEventTarget(static_cast<INPlugin_bandedit*>(plugin.get()), window.get(), ""));

    service.put_item(TVeneer::init(oak, "Oak", 0.0006, 0.001));
    EXPECT_EQ(window->changes, 1);
    TVeneer v;
    EXPECT_TRUE(service.get_item(oak, v));
    EXPECT_EQ(v.name, "Oak");
    // Deleting the default and defaulting an unknown id are refused, yet each still announces a
    // change, taking the count from 1 to 3.
    EXPECT_FALSE(service.delete_item(default_id()));
    EXPECT_FALSE(service.set_default(beech));
    EXPECT_EQ(window->changes, 3);
    EXPECT_TRUE(service.set_default(oak));
    EXPECT_EQ(default_id(), oak);
    // The made default plus `oak`.
    EXPECT_EQ(plugin->veneer_items().items().size(), 2u);

    // Disconnects while both objects are still alive.
    DisconnectEventTarget(static_cast<INPlugin_bandedit*>(plugin.get()), window.get());
}

TEST_F(PlugInTest, ShutDownSavesTheCatalogueEvenWhenUnchanged) {
    h.start_plugins();
    // Kept before unload because the catalogue is gone afterwards, as the final throw shows;
    // reading the saved file must give this same default.
    const GUID id = default_id();
    h.unload_plugins();
    ASSERT_TRUE(std::filesystem::exists(catalogue));
    EXPECT_EQ(CVeneersItems(catalogue).default_id(), id);
    EXPECT_THROW(plugin->veneer_items(), Exception);
}

// The service takes any name; one the file cannot hold keeps its row and is told at shut-down.
TEST_F(PlugInTest, ANameTheFileCannotHoldIsSavedAndToldAtShutDown) {
    h.start_plugins();
    // The line break is not refused when the item is put.
    service.put_item(TVeneer::init(oak, "Oak\nnatural", 0.001, 0));
    h.unload_plugins();
    EXPECT_TRUE(h.errors().empty());
    ASSERT_EQ(ui->records().size(), 1u);
    // The name problem is shown to the user as a warning, and the host records no error.
    EXPECT_EQ(ui->records()[0].icon, rt::MessageIcon::warning);
    EXPECT_EQ(ui->records()[0].text, "The veneer [" + oak_text + "] in " + catalogue.string() +
                                         " is saved as \"Oak natural\": A veneer's name must fit on one line.");
    TVeneer saved;
    EXPECT_TRUE(CVeneersItems(catalogue).get_item(oak, saved));
    EXPECT_EQ(saved.name, "Oak natural");
}

TEST_F(PlugInTest, LoadProblemsAndFailuresAreShownNotThrownAtTheHost) {
    // A section named `[oak]` is not an id. The load reports it through the UI as a warning, and
    // the host hears nothing.
    rt::write_file_bytes(catalogue, "[oak]\nname=Oak\n");
    h.start_plugins();
    EXPECT_TRUE(h.errors().empty());
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].icon, rt::MessageIcon::warning);
    EXPECT_THAT(ui->records()[0].text, HasSubstr("[oak]"));

    // A catalogue that cannot be written: the user is told, the host hears nothing.
    std::filesystem::remove(catalogue);
    // A directory in the catalogue's place makes the save at unload fail; that failure is shown
    // with the error icon.
    std::filesystem::create_directory(catalogue);
    h.unload_plugins();
    EXPECT_TRUE(h.errors().empty());
    ASSERT_EQ(ui->records().size(), 2u);
    EXPECT_EQ(ui->records()[1].icon, rt::MessageIcon::error);
}

TEST_F(PlugInTest, ACatalogueThatCannotBeReadLeavesTheServiceRaising) {
    // With a directory where the file should be, loading fails. The user gets one error message,
    // and the service then raises on use instead of working on an empty list.
    std::filesystem::create_directory(catalogue);
    h.start_plugins();
    EXPECT_TRUE(h.errors().empty());
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].icon, rt::MessageIcon::error);
    TVeneer v;
    EXPECT_THROW(service.get_item(oak, v), Exception);
    h.unload_plugins();
    EXPECT_TRUE(std::filesystem::is_directory(catalogue));  // nothing written over it
}

TEST_F(PlugInTest, WritingTheSelectionTellsEveryPluginThatListensPerBlockThenOnce) {
    h.start_plugins();
    host::CEntity& p = part("P");
    host::CEntity& q = part("Q");
    host::EntityState group;
    group.kind = host::EntityKind::group;
    group.name = "G";
    host::CEntity& g = *h.project().add_entity(group);
    // The selection holds two plain blocks and a group, three entities in all.
    h.select({&p, &g, &q});

    std::vector<std::string> written;
    // The callback runs only for plain blocks, skipping the group. Each block it writes sends one
    // block event, and one selection event follows with the count of everything selected.
    write_selection_veneers(&h.application(), [&](INBlock* block) {
        written.push_back(block->GetName());
        TBlockVeneers v;
        v.veneers[vs_left] = default_id();
        v.write(block);
    });
    EXPECT_THAT(written, ElementsAre("P", "Q"));
    EXPECT_THAT(listener->heard, ElementsAre("block P", "block Q", "selection 3"));
    // A left edge counts as a length edge.
    EXPECT_EQ(q.state().veneer_length_count, 1);

    listener->heard.clear();
    h.select({});
    // An empty selection still sends the one selection event, with count 0 and no block events.
    write_selection_veneers(&h.application(), [](INBlock*) {});
    EXPECT_THAT(listener->heard, ElementsAre("selection 0"));
}

}  // namespace
