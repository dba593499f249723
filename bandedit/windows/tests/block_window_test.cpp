// The block window on the example cabinet, driven by keyboard and mouse: what it shows for the
// selection, and what it writes into the blocks and tells the other plug-ins.
#include "base/ui/blend_colors.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "bandedit/windows/control_tint.h"
#include "bandedit/windows/tests/veneer_example.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/tests/test_files.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using namespace veneer_example;

// Used as a veneer id that the example catalogue does not list.
constexpr GUID unknown = make_guid("{DEADBEEF-0000-4000-8000-00000000000F}");

// Runs against the block window of a fresh example cabinet in a temporary folder for each test.
class BlockWindow : public ::testing::Test {
protected:
    BlockWindow() { EXPECT_TRUE(frame) << "no block window in the second panel"; }

    // Finds a child by object name and records a failure naming the control when there is none.
    template <class W>
    W* control(const char* name) {
        W* w = frame->findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    QComboBox* combo(const char* name) { return control<QComboBox>(name); }
    std::string shown(const char* name) { return combo(name)->currentText().toStdString(); }
    // What the blocks store on an edge, as the window sees them.
    GUID edge(const char* block, TVeneerSide side) { return ex.veneers(block).veneers[side]; }

    // Declaration order matters: ex is built from dir's path, and frame is read from ex.
    rt::testing::TempDir dir;
    VeneerExample ex{dir.path()};
    TVeneersBlockFrame* frame = ex.block_form() ? ex.block_form()->frame() : nullptr;
};

// With an empty selection every edge combo is disabled and shows no row. Only the button that
// shows the list stays usable.
TEST_F(BlockWindow, WithoutBlocksSelectedEveryControlIsDisabledAndEmpty) {
    ex.select({});
    for (const char* name : {"combo_length_a", "combo_length_b", "combo_width_a", "combo_width_b"}) {
        EXPECT_FALSE(combo(name)->isEnabled()) << name;
        EXPECT_EQ(combo(name)->currentIndex(), -1) << name;
    }
    for (const char* name : {"button_length_a", "button_none", "button_length", "button_width"})
        EXPECT_FALSE(control<QToolButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QToolButton>("button_veneers")->isEnabled());
    EXPECT_TRUE(control<QLabel>("label_length")->text().isEmpty());
}

// Side left and Side right agree on the left edge, so it shows Oak. Their right edges agree on
// "---", the no-veneer row. Their top edges differ, so that combo is empty but still enabled.
TEST_F(BlockWindow, TwoBlocksShowTheEdgesTheyAgreeOnAndTintTheOthers) {
    ex.select({"Side left", "Side right"});
    EXPECT_EQ(shown("combo_length_a"), "Oak 2 mm");
    EXPECT_EQ(shown("combo_length_b"), "---");
    QComboBox* top = combo("combo_width_a");
    EXPECT_EQ(top->currentIndex(), -1);
    EXPECT_TRUE(top->isEnabled());
    // The expected colour is the same blend the data binder test expects for values that differ.
    const QPalette& system = QApplication::palette();
    EXPECT_EQ(top->palette().color(QPalette::Base),
              BlendColors(system.color(QPalette::Base), system.color(QPalette::Button), 1, 3));
    EXPECT_EQ(control<QLabel>("label_length")->text(), "560 mm");
    EXPECT_EQ(control<QLabel>("label_width")->text(), "720 mm");
    EXPECT_EQ(control<QCheckBox>("check_mirror")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(control<QLabel>("label_counts")->isVisibleTo(frame));

    ex.select({"Side left"});  // the selection hook reads again
    EXPECT_EQ(shown("combo_width_a"), "Beech 0.6 mm");
}

// Typing "W" into a non-editable combo selects the first row starting with W, so White ABS is
// written to the right edge of both blocks.
TEST_F(BlockWindow, ChangingOneEdgeOfTwoBlocksChangesOnlyThatEdgeOfEach) {
    ex.select({"Side left", "Side right"});
    ex.listener->heard.clear();
    QTest::keyClicks(combo("combo_length_b"), "W");

    for (const char* block : {"Side left", "Side right"}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(edge(block, vs_left), oak);
        EXPECT_EQ(edge(block, vs_right), white);
        EXPECT_THAT(ex.veneers(block).order, ElementsAre(vs_left, vs_top, vs_right));
    }
    EXPECT_EQ(edge("Side left", vs_top), beech);
    EXPECT_EQ(edge("Side right", vs_top), white);
    // Oak on the left plus White on the right makes two veneered length edges in the host's count.
    EXPECT_EQ(ex.entity("Side right").state().veneer_length_count, 2);
    // Each changed block is told once, in selection order, followed by a single selection notice
    // carrying the count 2.
    EXPECT_THAT(ex.listener->heard, ElementsAre("block Side left", "block Side right", "selection 2"));
    EXPECT_THAT(ex.h.log().lines(host::CallKind::views), Contains("redraw"));
}

TEST_F(BlockWindow, StoredVeneersStayWhenTheHostCountsOtherEdges) {
    // The host counts one veneered length edge on the Shelf; the Shelf stores Beech on its top.
    ex.entity("Shelf").set_property(".veneer.top", guid_to_string(beech));
    ex.select({"Shelf"});
    EXPECT_TRUE(control<QLabel>("label_counts")->isVisibleTo(frame));
    EXPECT_EQ(shown("combo_width_a"), "Beech 0.6 mm");
    // The host's count shows one veneered length edge that no catalogue veneer names, so the left
    // combo shows no row.
    EXPECT_EQ(combo("combo_length_a")->currentIndex(), -1) << "veneered by the host, not by a catalogue veneer";

    QTest::keyClicks(combo("combo_length_b"), "W");
    EXPECT_EQ(edge("Shelf", vs_top), beech);
    // The length edge the host already counted is written as placeholder_id, so the stored edges
    // give the counts 2 and 1 checked below.
    EXPECT_EQ(edge("Shelf", vs_left), placeholder_id);
    EXPECT_EQ(edge("Shelf", vs_right), white);
    EXPECT_EQ(ex.entity("Shelf").state().veneer_length_count, 2);
    EXPECT_EQ(ex.entity("Shelf").state().veneer_width_count, 1);
}

TEST_F(BlockWindow, AVeneerTheCatalogueNoLongerHoldsStaysOnItsEdge) {
    ex.entity("Top").set_property(".veneer.left", guid_to_string(unknown));
    ex.select({"Top"});
    QComboBox* left = combo("combo_length_a");
    EXPECT_EQ(left->currentIndex(), -1);
    // An id outside the catalogue is painted in the frame's button colour, not in the tint for
    // differing values, and it does not show the counts label.
    EXPECT_EQ(left->palette().color(QPalette::Base), frame->palette().color(QPalette::Button));
    EXPECT_FALSE(control<QLabel>("label_counts")->isVisibleTo(frame));

    // Writing another edge must leave the unknown id on the left edge untouched.
    QTest::keyClicks(combo("combo_width_b"), "B");
    EXPECT_EQ(edge("Top", vs_left), unknown);
    EXPECT_EQ(edge("Top", vs_bottom), beech);
}

// A second veneer with the same name must still be stored by its own id.
TEST_F(BlockWindow, VeneersThatShareANameEachKeepTheirRow) {
    const TVeneer twin = TVeneer::init("Oak 2 mm", 0.0021, 0);
    ex.plugin->put_item(twin);  // the catalogue change reaches the block window through the list
    ex.select({"Back"});
    QComboBox* left = combo("combo_length_a");
    // Five rows for four veneers, with the two same-named rows at 1 and 3.
    ASSERT_EQ(left->count(), 5);
    EXPECT_EQ(left->itemText(1), "Oak 2 mm");
    EXPECT_EQ(left->itemText(3), "Oak 2 mm");
    // setCurrentIndex emits no activated signal, so the test emits it by hand, as a pick from the
    // open list would.
    left->setCurrentIndex(3);  // picked from the open list
    emit left->activated(3);
    EXPECT_EQ(edge("Back", vs_left), twin._id);
}

// The edge button writes the catalogue default, Oak, and moves that edge to the front of the
// stored order.
TEST_F(BlockWindow, AnEdgeButtonPutsTheDefaultVeneerOnAndTakesItOffAgain) {
    ex.select({"Back"});
    QToolButton* button = control<QToolButton>("button_length_a");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edge("Back", vs_left), oak);
    EXPECT_EQ(ex.veneers("Back").order.front(), vs_left);
    EXPECT_EQ(shown("combo_length_a"), "Oak 2 mm");

    // The width button does the same for both the top and the bottom edge.
    QTest::mouseClick(control<QToolButton>("button_width"), Qt::LeftButton);
    EXPECT_EQ(edge("Back", vs_top), oak);
    EXPECT_EQ(edge("Back", vs_bottom), oak);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(edge("Back", vs_left).is_empty());
    // The stored order cannot tell vs_left from the padding of a short order.
    EXPECT_THAT(ex.veneers("Back").order, ElementsAre(vs_top, vs_bottom, vs_left));
    // The none button clears all four edges at once.
    QTest::mouseClick(control<QToolButton>("button_none"), Qt::LeftButton);
    for (TVeneerSide side : {vs_left, vs_right, vs_top, vs_bottom}) EXPECT_TRUE(edge("Back", side).is_empty());
}

// A write through the plug-in's service must reach the window without a new selection. The
// untouched left edge keeps showing "---".
TEST_F(BlockWindow, TheServiceWritingAVeneerShowsInTheWindow) {
    ex.select({"Back"});
    ex.plugin->set_veneer(&ex.entity("Back"), vs_bottom, white);
    EXPECT_EQ(shown("combo_width_b"), "White ABS 1 mm");
    EXPECT_EQ(shown("combo_length_a"), "---");
}

// One block the host cannot tell about (its grain turn has no value) is told; the window goes on
// showing and writing the next selection.
TEST_F(BlockWindow, AFailedHostReadLeavesTheWindowWorking) {
    // Collects the messages the window shows, for as long as scoped lives, so the test can count
    // them.
    auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped{ui};
    host::CEntity& back = ex.entity("Back");
    // The NaN in the texture matrix is what makes the host read fail.
    back.edit_state().grain_mode = 0;
    back.edit_state().texture_matrix(0, 0) = std::numeric_limits<double>::quiet_NaN();
    ex.select({"Back"});
    // Exactly one message is shown for the failed block.
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].text, "The veneers of \"Back\" cannot be read: a value of the block has no number");

    // After the failure, a later selection must still show and write as usual.
    ex.select({"Side right"});
    EXPECT_EQ(shown("combo_width_a"), "White ABS 1 mm");
    QTest::keyClicks(combo("combo_length_b"), "B");
    EXPECT_EQ(edge("Side right", vs_right), beech);
}

// Only parts and edged blocks count veneered edges: on the blocks of works a CNC plug-in draws,
// or on a mesh, a veneer would be written and read back as none.
TEST_F(BlockWindow, BlocksWithoutEdgesAreNotOffered) {
    // A plain block not marked edged, an edged copy of it, and a mesh copy of it are added to the
    // project.
    host::EntityState works;
    works.kind = host::EntityKind::block;
    works.name = "works";
    ex.h.project().add_entity(works);
    host::EntityState edged = works;
    edged.name = "edged";
    edged.edged = true;
    ex.h.project().add_entity(edged);
    host::EntityState mesh = works;
    mesh.kind = host::EntityKind::mesh;
    mesh.name = "mesh";
    ex.h.project().add_entity(mesh);

    for (const char* name : {"works", "mesh"}) {
        ex.select({name});
        EXPECT_FALSE(combo("combo_length_a")->isEnabled()) << name;
        EXPECT_FALSE(control<QToolButton>("button_none")->isEnabled()) << name;
    }
    // A mixed selection is enabled because one block is edged, but only that block is written and
    // told.
    ex.select({"works", "edged"});
    EXPECT_TRUE(combo("combo_length_a")->isEnabled());
    QTest::mouseClick(control<QToolButton>("button_length"), Qt::LeftButton);
    EXPECT_EQ(edge("edged", vs_left), oak);
    EXPECT_EQ(ex.entity("works").property(".veneer.left"), "");
    EXPECT_THAT(ex.listener->heard, Contains("block edged"));
    EXPECT_THAT(ex.listener->heard, Not(Contains("block works")));
}

// dockers()[0] is the veneer list's panel.
TEST_F(BlockWindow, TheVeneersButtonShowsTheList) {
    host::CDocker& list_panel = *ex.h.main_window().dock_site().dockers()[0];
    list_panel.SetVisible(false);
    QTest::mouseClick(control<QToolButton>("button_veneers"), Qt::LeftButton);
    EXPECT_TRUE(list_panel.visible());
}

}  // namespace
