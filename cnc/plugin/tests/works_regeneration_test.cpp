// Which panels get works, how works blocks go and come back, and what a regeneration leaves of
// the host's state.
#include <gmock/gmock.h>

#include "base/tapi/host_status.h"
#include "cnc/config/infos.h"
#include "cnc/plugin/cnc_panels.h"
#include "cnc/plugin/drill_mesh.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/host_state_guards.h"
#include "cnc/plugin/part_show_flags.h"
#include "cnc/plugin/works_block.h"
#include "cnc/plugin/works_regeneration.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

using ::testing::ElementsAre;

class RegenerationTest : public PluginTest {
protected:
    // A CNC panel with one drilling, showing its works.
    host::CEntity& drilled_panel(const std::string& name, const float3& position = {}) {
        // The drilled panel is 600 by 400 by 18 and gets one drilling at {100, 50, 18} in a
        // freshly made program, which is then stored on the part.
        host::CEntity& part = add_panel(name, {600, 400, 18}, position);
        auto program = new_cnc_program();
        add_drill(program, {100, 50, 18}, 10);
        store(part, program);
        return part;
    }
    // The project's children are the scope most tests draw and clear; a selection is used where
    // the scope matters.
    ComPtr<INEntityIterator> all() { return project_children(app()); }
    // Each name is followed by one space, so two parts give "A B "; the expected strings below
    // keep that trailing space.
    std::string names(const std::vector<ComPtr<IPartEntity>>& parts) {
        std::string out;
        for (const auto& p : parts) out += host::host_entity_of(p.get())->name() + " ";
        return out;
    }
    std::string names(const ComPtr<TPanelList>& panels) {
        std::string out;
        // A null list gives an empty string because the loop tests panels before counting, so a
        // call that returns no list can still be compared.
        for (int i = 0; panels && i < panels->get_count(); ++i) out += panels->get_item(i)->GetName() + " ";
        return out;
    }
};

// Rows give each top-level panel's name, then a key and value to store on it (an empty key stores
// nothing), then its "CNC.show_part_works" value; "-1" and "true" both count as shown and "0" as
// off, as the expected lists below show.
TEST_F(RegenerationTest, TheMarkTellsWhichPanelsAreDrawnAndTheMarkOrAProgramWhichAreRemoved) {
    start();
    struct Row {
        const char* name;
        const char* key;
        const char* value;
        const char* show;
    };
    const Row rows[] = {
        {"ver3", "CNC.VER_0003", "<x/>", "-1"},  {"ver1", "CNC.VER_0001", "old", "-1"},
        {"mark1", ".block.cnc", "1", "-1"},      {"mark2", ".block.cnc", "2", "true"},
        {"mark0", ".block.cnc", "0", "-1"},      {"hidden works", ".block.cnc", "1", "0"},
        {"plain", "", "", "-1"},
    };
    host::CEntity& group = add_group("group");
    for (const Row& r : rows) {
        host::CEntity& part = add_panel(r.name, {600, 400, 18});
        // With no key the panel has neither a stored program nor a mark, as "plain" shows.
        if (*r.key) part.set_property(r.key, r.value);
        part.set_property("CNC.show_part_works", r.show);
    }
    // A panel inside a group proves that collection and removal reach into groups; it comes first
    // in both lists.
    host::CEntity& inner = add_panel("inner", {600, 400, 18}, {}, &group);
    inner.set_property(".block.cnc", "1");
    inner.set_property("CNC.show_part_works", "-1");
    // Every entity links a block of its own, to see which ones go.
    std::vector<host::CEntity*> entities;
    // The walk visits every entity, the group included, so each one gets a block linked under
    // works_link_key and any block that survives can be checked.
    h.project().walk([&](host::CEntity& e) { entities.push_back(&e); });
    for (host::CEntity* e : entities)
        e->write_link(works_link_key, host::host_entity_of(h.project().CreateBlock().get()));

    // A stored program without a mark is removed but not drawn; a mark other than "1" is drawn
    // but not removed.
    EXPECT_EQ(names(CollectCncParts(all().get())), "inner mark1 mark2 mark0 ");
    EXPECT_EQ(names(RemoveWorksBlocks(all().get())), "inner ver3 ver1 mark1 hidden works ");
    EXPECT_TRUE(group.link(works_link_key)) << "the group is no panel: its block stays";
    for (const char* kept : {"plain", "mark2", "mark0"})
        EXPECT_TRUE(h.project().find_by_name(kept)->link(works_link_key)) << kept;
    EXPECT_FALSE(h.project().find_by_name("ver3")->link(works_link_key));

    // In a selection, a group stands for its panels; a selection that holds only a panel without a
    // program or mark removes nothing, and RemoveWorksBlocks then returns a false list.
    h.select({&group});
    EXPECT_EQ(names(RemoveWorksBlocks(native_selection(app()).get())), "inner ");
    h.select({h.project().find_by_name("plain")});
    EXPECT_FALSE(RemoveWorksBlocks(native_selection(app()).get()));
}

// RemoveWorksBlocks leaves a mark-2 panel its block, so in the second round regenerate_works must
// replace that block itself; two rounds still leave exactly one block.
TEST_F(RegenerationTest, APanelDrawnButNotRemovedByItsMarkKeepsOneWorksBlock) {
    start();
    host::CEntity& part = drilled_panel("Marked 2");
    part.set_property(".block.cnc", "2");
    part.set_property("CNC.VER_0003", "");
    for (int i = 0; i < 2; ++i) {
        RemoveWorksBlocks(all().get());
        regenerate_works(app(), all().get(), false);
    }
    EXPECT_TRUE(works_of(part));
    EXPECT_EQ(works_block_count(), 1);
}

// A panel flagged hidden and one whose works are switched off get no block, and the run must put
// back the host's modified state and its selection.
TEST_F(RegenerationTest, DrawsOneLinkedBlockPerShownPanelAndLeavesTheHostStateAsItWas) {
    start();
    host::CEntity& a = drilled_panel("A");
    host::CEntity& hidden = drilled_panel("Hidden", {1, 0, 0});
    hidden.set_property(".entity.hidden", "1");
    host::CEntity& off = drilled_panel("Off", {2, 0, 0});
    off.set_property("CNC.show_part_works", "0");
    h.select({&off, &a});
    settle();

    regenerate_works(app(), all().get(), true);
    host::CEntity* block = works_of(a);
    ASSERT_TRUE(block);
    EXPECT_EQ(works_block_count(), 1);
    EXPECT_FALSE(works_of(hidden));
    EXPECT_FALSE(works_of(off));
    // The first property write on the new block turns its collisions off, and the fourth mutes it.
    EXPECT_EQ(h.log().lines(host::CallKind::property)[0], block->uid_text() + " .entity.nocollisions.active=1");
    EXPECT_EQ(h.log().lines(host::CallKind::property)[3], block->uid_text() + " .entity.muted=1");
    EXPECT_EQ(block->property(".entity.volatile"), "1");
    // The drilling and its companion are the block's two children; the companion is empty.
    EXPECT_EQ(block->children().size(), 2u) << "the drilling and its empty companion";
    EXPECT_FALSE(h.project().modified());
    EXPECT_EQ(h.project().selection().entities().size(), 2u);
    // The selection comes back in the order it was made, with "Off" before "A", even though "Off"
    // is not drawn.
    EXPECT_EQ(h.project().selection().entities()[0]->name(), "Off");
    // The host's modified flag is set to true during the build and then set back to false.
    EXPECT_EQ(h.log().lines(host::CallKind::modified), (std::vector<std::string>{"true", "false"}));
    // The hidden panel advances the progress; the one with its works off is not counted.
    EXPECT_EQ(h.log().lines(host::CallKind::progress),
              (std::vector<std::string>{"text=", "reset 0", "text=START. Regenerate_works", "step 1", "step 2",
                                        "text=Regenerate works on TARVIK. - A", "step 3",
                                        "text=Regenerate works on TARVIK. - Hidden", "step 4",
                                        "text=END. Regenerate_works"}));
}

// Panel B carries a drilling on Side5, a line, an arc, a bezier, a shown axis and two veneered
// edges, so the comparison covers more than plain drillings.
TEST_F(RegenerationTest, RegeneratingTwiceGivesTheSameModel) {
    start();
    drilled_panel("A");
    host::CEntity& b = add_panel("B", {500, 300, 18}, {1, 0, 0});
    auto program = new_cnc_program();
    add_drill(program, {50, 50, 0}, 10, Side5);
    add_line(program, {0, 20}, {500, 20}, 5, 6);
    add_arc(program, {100, 100}, {150, 100}, 90, 6);
    add_bezier(program, 4);
    store(b, program);
    b.set_property("CNC.show_part_axis", "-1");
    veneers->edges = {0, 3};

    RemoveWorksBlocks(all().get());
    regenerate_works(app(), all().get(), false);
    const std::string first = model_text();
    const int meshes = mesh_count();
    RemoveWorksBlocks(all().get());
    regenerate_works(app(), all().get(), false);
    // Both the model text and the mesh count must match, and the two panels must still have one
    // block each.
    EXPECT_EQ(model_text(), first);
    EXPECT_EQ(mesh_count(), meshes);
    EXPECT_EQ(works_block_count(), 2);
}

// The second regenerate_works runs without RemoveWorksBlocks, so regeneration itself has to delete
// the block the panel still links.
TEST_F(RegenerationTest, ABlockThePanelStillLinksIsDeletedBeforeTheNewOneIsBuilt) {
    start();
    host::CEntity& a = drilled_panel("A");
    regenerate_works(app(), all().get(), false);
    // The smart pointer keeps the first block alive after it is deleted, so is_deleted can still
    // be checked on it.
    ComPtr<host::CEntity> first = works_of(a);
    regenerate_works(app(), all().get(), false);
    EXPECT_EQ(works_block_count(), 1);
    EXPECT_TRUE(first->is_deleted());
    EXPECT_NE(works_of(a), first.get());
    EXPECT_EQ(mesh_count(), 2);
}

// The global switch and a drag each stop all drawing; once both are cleared, the same call draws
// again.
TEST_F(RegenerationTest, NothingIsDrawnWithAllWorksHiddenOrDuringADrag) {
    start();
    host::CEntity& a = drilled_panel("A");
    GetConfig()->set_show_all_works_in_TRVK(false);
    regenerate_works(app(), all().get(), false);
    EXPECT_FALSE(works_of(a));
    GetConfig()->set_show_all_works_in_TRVK(true);
    drag_in_progress = true;
    regenerate_works(app(), all().get(), false);
    EXPECT_FALSE(works_of(a));
    drag_in_progress = false;
    regenerate_works(app(), all().get(), false);
    EXPECT_TRUE(works_of(a));
}

// Only the panels without works are drawn: the others keep the block they have, and nothing
// touches the host when there is nothing to draw.
TEST_F(RegenerationTest, MissingWorksAreDrawnAndTheDrawnOnesStay) {
    start();
    host::CEntity& group = add_group("Cabinet");
    host::CEntity& bare = add_panel("Bare", {600, 400, 18}, {}, &group);
    // Bare's program holds no work, yet it still gets a block; it sits in a group and lies outside
    // the selection drawn below.
    store(bare, new_cnc_program());
    host::CEntity& drawn = drilled_panel("Drawn", {1, 0, 0});
    host::CEntity& hidden = drilled_panel("Hidden", {2, 0, 0});
    hidden.set_property(".entity.hidden", "1");
    host::CEntity& off = drilled_panel("Off", {3, 0, 0});
    off.set_property("CNC.show_part_works", "0");
    h.select({&drawn});
    regenerate_works(app(), native_selection(app()).get(), false);
    // The block drawn through the selection is kept so its identity can be compared after
    // draw_missing_works runs.
    const ComPtr<host::CEntity> kept(works_of(drawn));
    settle();

    // The returned failure list is empty: every shown panel could be read.
    EXPECT_THAT(draw_missing_works(app()), ::testing::IsEmpty());
    EXPECT_TRUE(works_of(bare));
    EXPECT_EQ(works_of(drawn), kept.get());
    EXPECT_FALSE(works_of(hidden));
    EXPECT_FALSE(works_of(off));
    EXPECT_FALSE(h.project().modified());

    // When every shown panel already has works, a second call logs no host call at all.
    h.log().clear();
    draw_missing_works(app());
    EXPECT_THAT(h.log().lines(), ::testing::IsEmpty());
}

// The stored program is cut off in the middle of an element, so reading it fails while the panels
// around it are still drawn.
TEST_F(RegenerationTest, APanelThatCannotBeReadIsToldAndTheOthersGetTheirWorks) {
    start();
    host::CEntity& a = drilled_panel("A");
    host::CEntity& broken = add_panel("Broken", {600, 400, 18}, {1, 0, 0});
    broken.set_property("CNC.VER_0003", "<?xml version=\"1.0\"?><program><plate");
    broken.set_property(".block.cnc", "1");
    broken.set_property("CNC.show_part_works", "-1");
    host::CEntity& c = drilled_panel("C");
    h.select({&a});
    settle();
    const ComPtr<IProgramCNC> before = new_cnc_program();
    // The current program and the plate size are set to known values, so the test can see that the
    // run leaves them as they were.
    current_program = before;
    plate_size = float3(1, 2, 3);

    const TWorksFailures failures = regenerate_works(app(), all().get(), false);
    EXPECT_TRUE(works_of(a));
    EXPECT_FALSE(works_of(broken));
    EXPECT_TRUE(works_of(c));
    ASSERT_EQ(message_list->Infos().size(), 1u);
    const TInfo told = message_list->Info(0);
    // rfind with position 0 checks for a prefix, so only the start of the text is fixed and the
    // reader's own error may follow it.
    EXPECT_EQ(told.i_tekst.rfind("Part name - 'Broken'\tIts works cannot be drawn: ", 0), 0u) << told.i_tekst;
    EXPECT_THAT(failures, ElementsAre(told.i_tekst));
    EXPECT_EQ(told.i_state, isError_);
    EXPECT_FALSE(h.project().modified());
    ASSERT_EQ(h.project().selection().entities().size(), 1u);
    EXPECT_EQ(current_program.get(), before.get());
    EXPECT_EQ(plate_size.y, 2);

    // Refresh, the user's command for it, fails: the others are drawn and numbered all the same.
    h.select({&a, &broken, &c});
    // The Refresh button reports E_UNEXPECTED because one panel failed, but the other panels are
    // drawn and numbered anyway.
    EXPECT_EQ(h.click(*h.toolbar().find_by_hint("Refresh selected")), E_UNEXPECTED);
    EXPECT_TRUE(works_of(a));
    EXPECT_TRUE(works_of(c));
    EXPECT_FALSE(a.property("CNC.numbering").empty());
}

// The context's panel slot holds a block instead of a part, so the generator cannot place its
// mesh; it must leave no mesh behind and report one error line.
TEST_F(RegenerationTest, AFailingGeneratorLeavesNoMeshBehindAndTellsTheUser) {
    start();
    host::CEntity& a = drilled_panel("A");
    auto program = new_cnc_program();
    auto drill = add_drill(program, {100, 50, 18}, 10);
    ComPtr<INBlock> block = h.project().CreateBlock();
    // A panel that is no part cannot place the mesh.
    TWorksContext ctx{current_project(app()), program, block, ComPtr<INEntity>(h.project().CreateBlock()), {}};
    GenerateDrillMesh(ctx, *drill);
    EXPECT_EQ(mesh_count(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"Error: GenerateDrillMesh error!"});
    EXPECT_FALSE(works_of(a));
}

// Each guard records the host's state when it is made and puts it back when the scope ends, here
// by an exception, which is caught and dropped.
TEST_F(RegenerationTest, TheGuardsRestoreWhenTheScopeIsLeftByAnException) {
    start();
    host::CEntity& a = add_panel("A", {600, 400, 18});
    h.select({&a});
    ComPtr<IProject> project = &h.project();
    try {
        ScopedModifiedState modified(project);
        ScopedSelection selection(project);
        h.project().set_modified(true);
        h.select({});
        throw Exception("failed");
    } catch (const Exception&) {
    }
    EXPECT_FALSE(h.project().modified());
    ASSERT_EQ(h.project().selection().entities().size(), 1u);
    EXPECT_EQ(h.project().selection().entities()[0].get(), &a);
}

// prepare_selection draws works only for the selected B, yet it numbers every panel, and A and B
// end up as 1 and 2.
TEST_F(RegenerationTest, PreparingASelectionRenumbersAndRedrawsItAndPutsItBack) {
    start();
    host::CEntity& a = drilled_panel("A");
    host::CEntity& b = drilled_panel("B", {1, 0, 0});
    h.select({&b});
    settle();
    EXPECT_EQ(prepare_selection(app()), S_OK);
    EXPECT_TRUE(works_of(b));
    EXPECT_FALSE(works_of(a));
    EXPECT_EQ(a.property("CNC.numbering") + b.property("CNC.numbering"), "12");
    ASSERT_EQ(h.project().selection().entities().size(), 1u);
    EXPECT_EQ(h.project().selection().entities()[0].get(), &b);
    EXPECT_FALSE(h.project().modified());
}

// When a works block is itself selected, preparation deletes it and draws a new one; the restored
// selection then holds only the panel, since the old block is gone.
TEST_F(RegenerationTest, PreparingASelectionThatHoldsWorksBlocksPutsBackWhatIsLeft) {
    start();
    host::CEntity& a = drilled_panel("A");
    h.select({&a});
    settle();
    ASSERT_EQ(prepare_selection(app()), S_OK);
    const ComPtr<host::CEntity> block(works_of(a));
    ASSERT_TRUE(block);
    // A second click with the panel and its drawn works both selected.
    h.select({block.get(), &a});
    EXPECT_EQ(prepare_selection(app()), S_OK);
    EXPECT_TRUE(block->is_deleted());
    EXPECT_TRUE(works_of(a));
    ASSERT_EQ(h.project().selection().entities().size(), 1u);
    EXPECT_EQ(h.project().selection().entities()[0].get(), &a);
}

// The switches go down through two levels of groups to the panel inside, but they write nothing on
// the groups or on panels outside the selection; those properties read back empty.
TEST_F(RegenerationTest, ShowSwitchesReachThePartsOfGroupsAtAnyDepth) {
    start();
    host::CEntity& outer = add_group("outer");
    host::CEntity& inner = add_group("inner", &outer);
    host::CEntity& deep = add_panel("deep", {600, 400, 18}, {}, &inner);
    host::CEntity& loose = add_panel("loose", {600, 400, 18});
    host::CEntity& other = add_panel("not selected", {600, 400, 18});
    h.select({&outer, &loose});
    ComPtr<ISelection> selection = ole_get(static_cast<IProject*>(&h.project()), &IProject::GetSelection);
    SetShowPartWorks(selection.get(), false);
    SetShowPartAxis(selection.get(), true);
    EXPECT_EQ(deep.property("CNC.show_part_works") + loose.property("CNC.show_part_works"), "00");
    EXPECT_EQ(deep.property("CNC.show_part_axis") + loose.property("CNC.show_part_axis"), "-1-1");
    EXPECT_EQ(outer.property("CNC.show_part_works") + other.property("CNC.show_part_works"), "");
}

}  // namespace
}  // namespace plugin_test
