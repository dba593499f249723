// The works around the host's commands: removed before, drawn again after, put off during a
// preview or a drag.
#include <functional>

#include "cnc/plugin/works_regeneration.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

// Each test starts from two drilled panels, A and B, whose works were drawn by one "Refresh
// selected" click with both selected. Only A is left selected, and first keeps A's works block so
// a test can tell whether a command replaced it.
class HooksTest : public PluginTest {
protected:
    void SetUp() override {
        start();
        a = &drilled_panel("A", {0, 0, 0});
        b = &drilled_panel("B", {1, 0, 0});
        h.select({a, b});
        // ASSERT stops SetUp here if the click fails, before first is read, because the tests
        // compare against first.
        ASSERT_EQ(h.click(*h.toolbar().find_by_hint("Refresh selected")), S_OK);
        h.select({a});
        first = works_of(*a);
        ASSERT_TRUE(first);
        settle();
    }

    // Adds a 600 x 400 x 18 panel at the given position and stores a program with one drill of 10
    // on it, so the panel has works to draw.
    host::CEntity& drilled_panel(const std::string& name, const float3& position) {
        host::CEntity& part = add_panel(name, {600, 400, 18}, position);
        auto program = new_cnc_program();
        add_drill(program, {100, 50, 18}, 10);
        store(part, program);
        return part;
    }

    host::CEntity* a = nullptr;
    host::CEntity* b = nullptr;
    ComPtr<host::CEntity> first;  // A's works block before the command
};

TEST_F(HooksTest, EveryCommandRemovesTheWorksBeforeAndDrawsThemAgainAfter) {
    const std::pair<const char*, std::function<void(host::Host&)>> commands[] = {
        {"move", [](host::Host& h) { h.move_selection({0.1, 0, 0}); }},
        {"resize", [](host::Host& h) { h.resize_selection({0.5, 0.3, 0.018}); }},
        {"rotate", [](host::Host& h) { h.rotate_selection(0.5); }},
        {"mirror", [](host::Host& h) { h.mirror_selection(); }},
    };
    // All four commands act on A in turn. before is read fresh on each pass, so each check is
    // against the works the previous command drew, not against first.
    for (const auto& [name, command] : commands) {
        ComPtr<host::CEntity> before = works_of(*a);
        command(h);
        ASSERT_TRUE(works_of(*a)) << name;
        // A different block shows the works were removed and drawn again rather than kept.
        EXPECT_NE(works_of(*a), before.get()) << name;
        EXPECT_TRUE(before->is_deleted()) << name;
        // Two works blocks and four meshes after every command show that no removed block is left
        // behind.
        EXPECT_EQ(works_block_count(), 2) << name;
        EXPECT_EQ(mesh_count(), 4) << name;
        EXPECT_FALSE(plugin->deferred().waiting()) << name;
    }
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(HooksTest, WithoutAutoRegenerationACommandOnlyRemovesTheWorks) {
    // With auto-regeneration off, only the selected A loses its works; B, outside the selection,
    // keeps its own.
    GetConfig()->set_auto_regenerate(false);
    h.move_selection({0.1, 0, 0});
    EXPECT_FALSE(works_of(*a));
    EXPECT_TRUE(works_of(*b));
    EXPECT_FALSE(plugin->deferred().waiting());
}

TEST_F(HooksTest, DuringAPreviewTheRedrawWaitsForItsEnd) {
    h.set_preview(true);
    h.move_selection({0.1, 0, 0});
    EXPECT_FALSE(works_of(*a));
    EXPECT_TRUE(plugin->deferred().pending());
    h.move_selection({0.1, 0, 0});  // a second command while the first waits changes nothing
    EXPECT_FALSE(works_of(*a));
    // Ending the preview draws the works once, and both pending and waiting are clear afterwards.
    h.set_preview(false);
    EXPECT_TRUE(works_of(*a));
    EXPECT_EQ(works_block_count(), 2);
    EXPECT_FALSE(plugin->deferred().pending());
    EXPECT_FALSE(plugin->deferred().waiting());
}

TEST_F(HooksTest, ASelectionWithoutPanelsLeavesNothingWaiting) {
    host::CEntity& group = add_group("G");
    h.select({&group});
    h.move_selection({0.1, 0, 0});
    EXPECT_FALSE(plugin->deferred().waiting());
    // A keeps the very block from SetUp, so moving a selection that holds only a group touches no
    // panel's works.
    EXPECT_EQ(works_of(*a), first.get());
}

TEST_F(HooksTest, WhileAPanelIsDraggedInNothingIsDrawnUntilThePreviewHookClearsTheDrag) {
    h.drag_part();
    EXPECT_TRUE(drag_in_progress);
    h.move_selection({0.1, 0, 0});
    EXPECT_FALSE(works_of(*a)) << "removed before, not drawn after";
    // Ending the preview clears the drag flag, and after that a move draws the works again.
    h.set_preview(false);
    EXPECT_FALSE(drag_in_progress);
    h.move_selection({0.1, 0, 0});
    EXPECT_TRUE(works_of(*a));
    // Dragging an object that is not a part leaves drag_in_progress false.
    struct Other : CInterfacedObject {};
    h.drag(make_object<Other>().get());
    EXPECT_FALSE(drag_in_progress);
}

TEST_F(HooksTest, DeletingPanelsTakesTheirWorksWithThem) {
    h.select({a, b});
    h.delete_selection();
    EXPECT_EQ(works_block_count(), 0);
    EXPECT_EQ(mesh_count(), 0);
}

TEST_F(HooksTest, AfterACloneTheOriginalsAreRedrawnAndTheClonesWaitForTheNextCommand) {
    h.clone_selection();
    EXPECT_TRUE(works_of(*a));
    // After the clone, the selection holds one entity, and it is not A.
    ASSERT_EQ(h.project().selection().entities().size(), 1u);
    host::CEntity& clone = *h.project().selection().entities()[0];
    EXPECT_NE(&clone, a);
    EXPECT_FALSE(works_of(clone));
    // The clone waits without works; the following move draws them and brings the block count from
    // 2 to 3.
    EXPECT_TRUE(plugin->deferred().waiting());
    EXPECT_EQ(works_block_count(), 2) << "the clone carries no copy of the works";

    h.move_selection({0, 0, 1});
    EXPECT_TRUE(works_of(clone));
    EXPECT_EQ(works_block_count(), 3);
}

// A panel whose works are gone after a command and cannot come back is no silent loss: the
// hook fails to the host, naming it, once the other panels have their works again.
TEST_F(HooksTest, WorksThatCannotBeDrawnAgainFailTheHook) {
    // An unclosed XML text stored as A's program makes its works impossible to draw again.
    a->set_property("CNC.VER_0003", "<?xml version=\"1.0\"?><program><plate");
    h.select({a, b});
    h.move_selection({0.1, 0, 0});
    EXPECT_FALSE(works_of(*a));
    EXPECT_TRUE(works_of(*b));
    ASSERT_EQ(h.errors().size(), 1u);
    // rfind at position 0 checks that the message starts with this prefix, since the reason after
    // the colon may vary.
    EXPECT_EQ(h.errors()[0].rfind("after_selection_move: Part name - 'A'\tIts works cannot be drawn: ", 0), 0u)
        << h.errors()[0];
    EXPECT_FALSE(plugin->deferred().waiting());
}

TEST_F(HooksTest, TheRegenerationKeepsTheModifiedStateTheCommandLeft) {
    h.project().set_modified(false);
    h.copy_selection();  // copying changes nothing
    EXPECT_FALSE(h.project().modified());
    EXPECT_EQ(works_of(*a), first.get());
    // The host marks the move itself, and the regeneration after it neither clears that mark nor
    // changes the selection from A.
    h.move_selection({0.1, 0, 0});
    EXPECT_TRUE(h.project().modified()) << "the host marks a move itself";
    ASSERT_EQ(h.project().selection().entities().size(), 1u);
    EXPECT_EQ(h.project().selection().entities()[0].get(), a);
}

}  // namespace
}  // namespace plugin_test
