// The veneer list on the example catalogue, driven by keyboard and mouse: its four actions, the
// in-place editors, sorting, the user's units, and the catalogue file it leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "bandedit/windows/length_format.h"
#include "bandedit/windows/veneer_cell_editors.h"
#include "bandedit/windows/tests/veneer_example.h"
#include "base/event_registry.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/tests/test_files.h"

namespace {

using ::testing::ElementsAre;
using namespace veneer_example;

// Each test gets a fresh example catalogue, with the list shown on screen and a listener counting
// catalogue change notices.
class ItemsWindow : public ::testing::Test {
protected:
    ItemsWindow() {
        EXPECT_TRUE(frame) << "no veneer list in the first panel";
        // The listener hears the frame's change events from here until the destructor.
        ConnectEventTarget(frame->event_identity(), changes.get(), "");
        // Keys and mouse clicks need the list on screen, so the test waits until the window is
        // exposed.
        ex.items_form()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ex.items_form()));
    }
    ~ItemsWindow() override {
        if (frame) DisconnectEventTarget(frame->event_identity(), changes.get());
    }

    QAction* action(const char* name) { return frame->findChild<QAction*>(name); }
    // Every top-level item of the tree is a TVeneerRow.
    TVeneerRow* row(int i) { return static_cast<TVeneerRow*>(tree->topLevelItem(i)); }
    std::vector<std::string> column(int c) {
        std::vector<std::string> texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) texts.push_back(row(i)->text(c).toStdString());
        return texts;
    }
    // Makes the row with that name current; if names repeat, the last match wins.
    void select(const char* name) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (row(i)->veneer.name == name) tree->setCurrentItem(row(i));
    }
    TVeneer catalogue_entry(const GUID& id) {
        TVeneer v;
        EXPECT_TRUE(ex.plugin->veneer_items().get_item(id, v));
        return v;
    }
    // Starts the in-place editor of the selected row's cell with the keyboard.
    template <class Editor>
    Editor* edit_cell(int column) {
        // An ended editor is deleted later, so it is deleted now; otherwise findChild could return
        // the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last editor
        // Choosing the column makes F2 open the editor of that cell.
        tree->setCurrentItem(tree->currentItem(), column);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_F2);
        return tree->findChild<Editor*>();
    }
    // Enter ends the edit; the list stores it once the event loop runs.
    static void store(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The block window's left-edge combo has one row more than the catalogue has veneers, the
    // extra being the "---" row.
    int block_rows() { return ex.block_form()->frame()->findChild<QComboBox*>("combo_length_a")->count(); }

    rt::testing::TempDir dir;
    VeneerExample ex{dir.path()};
    // Shut-down frees the frame.
    QPointer<TVeneersItemsFrame> frame = ex.items_form() ? ex.items_form()->frame() : nullptr;
    QTreeWidget* tree = frame ? frame->tree() : nullptr;
    // changes counts the catalogue change notices the frame sends.
    ComPtr<CItemsChangeListener> changes = make_object<CItemsChangeListener>();
};

// Rows are sorted by name, ascending. Column 1 is the thickness and column 2 the surplus. Oak, in
// row 1, is the default and is shown in bold.
TEST_F(ItemsWindow, ListsTheCatalogueByNameWithTheDefaultInBold) {
    EXPECT_THAT(column(0), ElementsAre("Beech 0.6 mm", "Oak 2 mm", "White ABS 1 mm"));
    EXPECT_THAT(column(1), ElementsAre("0.6 mm", "2 mm", "1 mm"));
    EXPECT_THAT(column(2), ElementsAre("0 mm", "1 mm", "0.5 mm"));
    EXPECT_TRUE(row(1)->font(0).bold());
    EXPECT_FALSE(row(0)->font(0).bold());
    EXPECT_TRUE(tree->currentItem()) << "a row is always selected";
}

// A panel no wider than the list allows still shows every column whole.
TEST_F(ItemsWindow, AtItsNarrowestTheListShowsAllThreeColumns) {
    // The form is narrowed to its minimum width.
    ex.items_form()->resize(ex.items_form()->minimumSizeHint().width(), 300);
    QCoreApplication::processEvents();
    const QHeaderView* header = tree->header();
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
        EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), tree->viewport()->width()) << c;
    }
}

// Starting sorted by name ascending, a click on column 1 sorts by thickness descending (2, 1,
// 0.6). A click on column 0 then returns to name ascending, so every click flips the direction,
// whichever column it is on.
TEST_F(ItemsWindow, AHeaderClickFlipsTheDirectionWhicheverColumnItIs) {
    QHeaderView* header = tree->header();
    auto click = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    click(1);
    EXPECT_THAT(column(0), ElementsAre("Oak 2 mm", "White ABS 1 mm", "Beech 0.6 mm"));
    click(0);
    EXPECT_THAT(column(0), ElementsAre("Beech 0.6 mm", "Oak 2 mm", "White ABS 1 mm"));
}

// Three veneers plus two added make 5. That gives 6 rows in the block combo, and two notices, one
// per add.
TEST_F(ItemsWindow, AddingTwiceAddsNewNamesEachSelectedAndOfferedToTheBlockWindow) {
    action("action_add")->trigger();
    EXPECT_EQ(static_cast<TVeneerRow*>(tree->currentItem())->veneer.name, "veneer1");
    action("action_add")->trigger();
    EXPECT_EQ(static_cast<TVeneerRow*>(tree->currentItem())->veneer.name, "veneer2");
    EXPECT_EQ(ex.plugin->veneer_items().items().size(), 5u);
    EXPECT_EQ(changes->changes, 2);
    EXPECT_EQ(block_rows(), 6);
}

// The delete action follows the default: it is disabled on Oak and, once White is made the
// default, on White instead.
TEST_F(ItemsWindow, TheDefaultVeneerCannotBeDeletedButAnotherCanAndBecomeTheDefault) {
    select("Oak 2 mm");
    EXPECT_FALSE(action("action_delete")->isEnabled());
    select("White ABS 1 mm");
    ASSERT_TRUE(action("action_default")->isEnabled());
    action("action_default")->trigger();
    EXPECT_EQ(ex.plugin->veneer_items().default_id(), white);
    EXPECT_TRUE(row(2)->font(0).bold());
    EXPECT_FALSE(action("action_delete")->isEnabled());

    select("Beech 0.6 mm");
    ASSERT_TRUE(action("action_delete")->isEnabled());
    action("action_delete")->trigger();
    EXPECT_FALSE(ex.plugin->veneer_items().contains(beech));
    EXPECT_THAT(column(0), ElementsAre("Oak 2 mm", "White ABS 1 mm"));
    // Two veneers remain, so the block combo has 3 rows. The two notices are for the default
    // change and the delete.
    EXPECT_EQ(block_rows(), 3);
    EXPECT_EQ(changes->changes, 2);
}

// Escape throws the typed name away without a notice; Enter stores it, sends one notice and
// renames the row in the block window too.
TEST_F(ItemsWindow, ANameIsEditedInPlaceAndEscapeLeavesEverythingAlone) {
    select("Beech 0.6 mm");
    auto* editor = edit_cell<CVTStringEditor>(0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "Beech 0.6 mm");
    editor->selectAll();
    QTest::keyClicks(editor, "Beech 0.8 mm");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(catalogue_entry(beech).name, "Beech 0.6 mm");
    EXPECT_EQ(changes->changes, 0);

    editor = edit_cell<CVTStringEditor>(0);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Beech 0.8 mm");
    store(editor);
    EXPECT_EQ(catalogue_entry(beech).name, "Beech 0.8 mm");
    EXPECT_EQ(changes->changes, 1);
    EXPECT_EQ(ex.block_form()->frame()->findChild<QComboBox*>("combo_width_b")->itemText(2), "Beech 0.8 mm");
}

// Stepping down from 0.6 mm stops at 0 mm, and zero is what is stored.
TEST_F(ItemsWindow, AThicknessIsEditedInTheUsersUnitsAndStepsDownToZeroAtMost) {
    select("Beech 0.6 mm");
    auto* editor = edit_cell<CVTUnitEditor>(1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "0.6 mm");
    for (int i = 0; i < 8; ++i) QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->text(), "0 mm");
    store(editor);
    EXPECT_EQ(catalogue_entry(beech).thickness, 0);

    editor = edit_cell<CVTUnitEditor>(2);
    ASSERT_TRUE(editor);
    editor->selectAll();
    // Typing 25 in millimetres stores 0.025 in metres; the surplus has no upper limit in the
    // editor itself.
    QTest::keyClicks(editor, "25");
    store(editor);
    EXPECT_DOUBLE_EQ(catalogue_entry(beech).surplus, 0.025) << "no maximum";
}

// An empty name would be a blank row in every edge list; a length no edge band has would be
// drawn and exported as it stands. The row keeps its value and the catalogue hears of nothing.
TEST_F(ItemsWindow, EditsNoEdgeBandCanHaveAreRefusedWithAMessage) {
    // Each refused edit shows its message, the row and the catalogue keep their old values, and no
    // notice is sent.
    auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped{ui};
    const struct {
        int column;
        const char* typed;
        const char* message;
    } cases[] = {
        {0, "", "A veneer needs a name."},
        {0, "   ", "A veneer needs a name."},
        {1, "100000000000000000000", "A veneer's thickness must be from 0 to 100 mm."},
        {2, "101", "A veneer's surplus must be from 0 to 100 mm."},
    };
    select("Beech 0.6 mm");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Column 0 opens a string editor and the other columns open a unit editor; both are
        // treated as line edits below.
        QWidget* editor = c.column == 0 ? static_cast<QWidget*>(edit_cell<CVTStringEditor>(0))
                                        : edit_cell<CVTUnitEditor>(c.column);
        ASSERT_TRUE(editor);
        auto* line = static_cast<QLineEdit*>(editor);
        line->selectAll();
        // Delete clears the selected text first, so the empty case leaves the editor truly empty.
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, c.typed);
        store(editor);
        ASSERT_FALSE(ui->records().empty());
        EXPECT_EQ(ui->records().back().text, c.message);
    }
    // One message for each of the four cases.
    EXPECT_EQ(ui->records().size(), 4u);
    const TVeneer kept = catalogue_entry(beech);
    EXPECT_EQ(kept.name, "Beech 0.6 mm");
    EXPECT_EQ(kept.thickness, 0.0006);
    EXPECT_EQ(kept.surplus, 0);
    EXPECT_EQ(row(0)->veneer.name, "Beech 0.6 mm");
    EXPECT_EQ(changes->changes, 0);
}

// A pasted name the catalogue file would not give back as it was is refused as an empty one is;
// the row keeps its name, and it and every other row are in the file after shut-down.
TEST_F(ItemsWindow, APastedNameTheCatalogueCannotHoldIsRefusedAndNoRowIsLost) {
    // Each refused paste shows one message and leaves the added row named veneer1. The accepted
    // name is stored and survives shut-down together with every other row.
    auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped{ui};
    action("action_add")->trigger();
    const GUID added = static_cast<TVeneerRow*>(tree->currentItem())->veneer._id;
    auto paste_name = [&](const QString& name) {
        auto* editor = edit_cell<CVTStringEditor>(0);
        ASSERT_TRUE(editor);
        editor->selectAll();
        QGuiApplication::clipboard()->setText(name);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(editor->text(), name) << "pasted whole";
        store(editor);
    };
    const struct {
        QString pasted;
        const char* message;
    } refused[] = {
        {"Walnut\nnatural", "A veneer's name must fit on one line."},
        {"Walnut\r\nnatural", "A veneer's name must fit on one line."},
        {QString(2048, 'w'), "A veneer's name may have at most 2047 characters."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        paste_name(c.pasted);
        ASSERT_FALSE(ui->records().empty());
        EXPECT_EQ(ui->records().back().text, c.message);
    }
    EXPECT_EQ(ui->records().size(), 3u);
    EXPECT_EQ(catalogue_entry(added).name, "veneer1");
    EXPECT_EQ(changes->changes, 1) << "only the add was told";

    paste_name("Walnut natural");
    EXPECT_EQ(catalogue_entry(added).name, "Walnut natural");
    // Unloading the plug-ins is the shut-down that leaves the catalogue file behind.
    ex.h.unload_plugins();
    EXPECT_EQ(ui->records().size(), 3u) << "nothing more to tell at shut-down";

    // A new catalogue object reads the file back from disk.
    CVeneersItems again(ex.catalogue);
    std::vector<std::string> names;
    for (const TVeneer& v : again.items()) names.push_back(v.name);
    EXPECT_THAT(names,
                ::testing::UnorderedElementsAre("Oak 2 mm", "Beech 0.6 mm", "White ABS 1 mm", "Walnut natural"));
}

// Lengths show one decimal more than the user's precision. At precision 0 in inches, 0.6 mm
// (0.0236 in) shows as "0 in", 2 mm (0.0787 in) as "0.1 in" and 1 mm as "0 in". At precision 2 the
// same lengths show three decimals.
TEST_F(ItemsWindow, LengthsFollowTheUsersUnitsWithOneDecimalMore) {
    ComPtr<IFormatSettings> user = current_length_format();
    user->setUnits("in");
    EXPECT_THAT(column(1), ElementsAre("0 in", "0.1 in", "0 in"));
    user->setPrecision(2);
    EXPECT_THAT(column(1), ElementsAre("0.024 in", "0.079 in", "0.039 in"));
    user->setUnits("mm");
    user->setPrecision(0);
    EXPECT_THAT(column(1), ElementsAre("0.6 mm", "2 mm", "1 mm"));
}

// An added veneer with a name containing brackets and a semicolon, plus a deleted one, must read
// back from the file without load problems.
TEST_F(ItemsWindow, TheCatalogueFileReadsBackWhatTheListChanged) {
    action("action_add")->trigger();
    const GUID added = static_cast<TVeneerRow*>(tree->currentItem())->veneer._id;
    auto* editor = edit_cell<CVTStringEditor>(0);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Walnut [dark]; 1 mm");
    store(editor);
    select("White ABS 1 mm");
    action("action_delete")->trigger();
    ex.h.unload_plugins();

    CVeneersItems again(ex.catalogue);
    EXPECT_TRUE(again.load_problems().empty());
    EXPECT_EQ(again.default_id(), oak);
    std::vector<std::string> names;
    for (const TVeneer& v : again.items()) names.push_back(v.name);
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Oak 2 mm", "Beech 0.6 mm", "Walnut [dark]; 1 mm"));
    TVeneer walnut;
    ASSERT_TRUE(again.get_item(added, walnut));
    // The added veneer's thickness reads back as 0.002.
    EXPECT_EQ(walnut.thickness, 0.002);
    // Only the catalogue file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

}  // namespace
