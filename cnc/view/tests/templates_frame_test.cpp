// The template panel on a small library made here, driven by mouse and keys: double clicks,
// the context menu's actions, renaming in place, and what it leaves on disk and in the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "cnc/editor/program_templates.h"
#include "cnc/editor/tests/operations_fixture.h"
#include "cnc/view/templates_frame.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/tests/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Each test gets its own temporary library under "Templates". It holds a "Hinges" folder with
// Cup.txml, a Row.txml at the top, and a notes.txt that is no template. The program gets a group
// "Cup" holding one drill and an empty group "Door".
class TemplatesFrame : public OperationsTest {
protected:
    TemplatesFrame() {
        fs::create_directories(root / "Hinges");
        hinge = group(program(), "Cup");
        drill(hinge, {"22.5", "LPY-100", "LPZ"}, "Cup hole");
        save_cnc_file(program(), (root / "Hinges" / "Cup.txml").string(), hinge);
        save_cnc_file(program(), (root / "Row.txml").string(), hinge);
        // The text file is never listed as a node, yet deleting its folder still has to account
        // for it.
        std::ofstream(root / "Hinges" / "notes.txt") << "not a template";
        door = group(program(), "Door");
        editor->refresh();

        // The template folder is set before the frame gets the editor and is shown.
        GetConfig()->set_dir_templates(root.string());
        frame.set_editor(editor);
        frame.resize(300, 400);
        frame.show();
        // The window must be exposed before the mouse helpers run, because they aim at the items'
        // on-screen rectangles.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    QAction* action(const char* name) { return frame.findChild<QAction*>(name); }
    // The nodes' paths, depth first, a folder's ending in "/".
    std::vector<std::string> nodes() {
        std::vector<std::string> paths;
        std::function<void(QTreeWidgetItem*, const std::string&)> walk = [&](QTreeWidgetItem* item,
                                                                            const std::string& prefix) {
            // Folder items carry true in Qt::UserRole and get a trailing "/". For example, the Cup
            // template inside the Hinges folder becomes "Hinges/Cup".
            const std::string path = prefix + item->text(0).toStdString() + (item->data(0, Qt::UserRole).toBool() ? "/" : "");
            paths.push_back(path);
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), path);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), "");
        return paths;
    }
    QTreeWidgetItem* node(const QString& caption) {
        // Captions are searched in the whole tree, and the first exact match is taken; a caption
        // with no match gives null.
        const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QPoint centre_of(QTreeWidgetItem* item) {
        // Scrolling first keeps the item's rectangle inside the viewport, where the clicks land.
        tree->scrollToItem(item);
        return tree->visualItemRect(item).center();
    }
    // Press, release, double click and release, as a mouse sends them.
    void double_click(QTreeWidgetItem* item) {
        const QPoint at = centre_of(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    }
    void click_beside_the_nodes() {
        // A point 5 pixels from the viewport's bottom-left corner lies below the few nodes of this
        // library, so the press hits no item.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 5));
    }
    // Starts the in-place editor from the context menu and types the name.
    void rename_to(QTreeWidgetItem* item, const QString& name) {
        tree->setCurrentItem(item);
        action("action_rename")->trigger();
        auto* editor_line = tree->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor_line);
        // Selecting all first makes the typed text replace the old name.
        editor_line->selectAll();
        QTest::keyClicks(editor_line, name);
        QTest::keyClick(editor_line, Qt::Key_Return);
        // Deferred deletes are flushed so that the closed line edit is destroyed. Otherwise the
        // next rename's findChild could find the old one.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    rt::testing::TempDir dir;
    fs::path root = dir / "Templates";
    // The headless UI answers each message or dialog with the next pushed reply and keeps a record
    // of it. The scope installs it for the fixture's whole life.
    std::shared_ptr<rt::HeadlessUi> ui = std::make_shared<rt::HeadlessUi>();
    rt::ScopedUi scoped_ui{ui};
    ComPtr<IGroupCNC> hinge, door;
    TTemplatesFrame frame;
    // This member is declared after the frame, so the frame exists when its tree is taken.
    QTreeWidget* tree = frame.tree();
};

TEST_F(TemplatesFrame, DoubleClicksInsertTemplatesAndReadFoldersAgain) {
    // Folders come before templates, and the .txml extension is not shown.
    EXPECT_THAT(nodes(), ElementsAre("Hinges/", "Hinges/Cup", "Row"));

    // Into the focused plain group, as one step.
    editor->set_focused(door);
    // History starts here, so the insertion is the only step counted.
    start_history();
    node("Hinges")->setExpanded(true);
    double_click(node("Cup"));
    ASSERT_EQ(door->get_count(), 1);
    EXPECT_EQ(door->get_item(0)->get_name(), "Cup");
    // The drill keeps its expression text exactly as saved.
    EXPECT_EQ(query<IDrillCNC>(door->get_item(0)->get_item(0))->get_point_expression().y, "LPY-100");
    EXPECT_EQ(undo_steps(), 1);

    // A folder shows what was added on disk since and folds or unfolds.
    save_cnc_file(program(), (root / "Hinges" / "Cup 2.txml").string(), hinge);
    double_click(node("Hinges"));
    EXPECT_FALSE(node("Hinges")->isExpanded());
    EXPECT_THAT(nodes(), ElementsAre("Hinges/", "Hinges/Cup", "Hinges/Cup 2", "Row"));
    double_click(node("Hinges"));
    EXPECT_TRUE(node("Hinges")->isExpanded());
    // A double click on the selected node is no click that renames it.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(tree->viewport()->findChild<QLineEdit*>());
}

// A template that reading would add only partly, or beside its result, is refused before the
// program changes: the user's file is told, the program stays as it was, no undo step.
TEST_F(TemplatesFrame, ATemplateThatCannotGoInWholeLeavesTheProgramAsItWas) {
    // The three files are a root that is no group, a drill whose side 7 is out of range, and a
    // "through" value of "maybe".
    const std::pair<const char*, const char*> files[] = {
        {"Stray", "<?xml version=\"1.0\"?><a><group name=\"g\"/></a>"},
        {"Half read", "<?xml version=\"1.0\"?><group name=\"g\"><drill name=\"d\"><side>7</side></drill></group>"},
        {"Bad value", "<?xml version=\"1.0\"?><group name=\"g\"><drill><depth expression=\"1\"/><through>maybe</through>"
                      "</drill></group>"},
    };
    for (const auto& [name, text] : files) std::ofstream(root / (std::string(name) + ".txml")) << text;
    // Filling the tree again brings in the files just written.
    frame.fill_tree();
    editor->set_focused(door);
    start_history();
    const std::string before = program_xml();
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        // Each refusal is a message, answered "ok", and each test compares the whole program XML
        // and the undo count.
        ui->push("ok");
        double_click(node(name));
        ASSERT_FALSE(ui->records().empty());
        EXPECT_FALSE(ui->records().back().text.empty());
        EXPECT_EQ(program_xml(), before);
        EXPECT_EQ(undo_steps(), 0);
    }
    // The second record belongs to "Half read" and names the offending value and its allowed
    // range.
    EXPECT_THAT(ui->records()[1].text, ::testing::HasSubstr("The <side> 7 of <drill> \"d\" is outside 0 to 5"));
}

TEST_F(TemplatesFrame, NewFolderGoesIntoTheFocusedFolderBesideATemplateOrToTheTop) {
    click_beside_the_nodes();
    frame.popupTempPopup();
    // With no node focused, only "new" is enabled and the folder goes to the top.
    EXPECT_FALSE(action("action_rename")->isEnabled());
    EXPECT_FALSE(action("action_delete")->isEnabled());
    EXPECT_TRUE(action("action_new")->isEnabled());
    action("action_new")->trigger();
    EXPECT_EQ(tree->currentItem()->text(0), "New folder");
    EXPECT_EQ(tree->currentItem()->parent(), nullptr);

    node("Hinges")->setExpanded(true);
    // A right click on a template puts the new folder into that template's folder.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, centre_of(node("Cup")));
    frame.popupTempPopup();
    EXPECT_TRUE(action("action_delete")->isEnabled());
    action("action_new")->trigger();
    EXPECT_EQ(tree->currentItem()->parent(), node("Hinges"));

    // A press beside the nodes lets go of the focus; Insert then adds at the top.
    click_beside_the_nodes();
    EXPECT_EQ(tree->currentItem(), nullptr);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    // "New folder" already exists at the top, so the second name gets the suffix " (2)".
    EXPECT_EQ(tree->currentItem()->text(0), "New folder (2)");
    EXPECT_TRUE(fs::is_directory(root / "Hinges" / "New folder"));
    EXPECT_TRUE(fs::is_directory(root / "New folder (2)"));
}

TEST_F(TemplatesFrame, RenamesInPlaceAndRefusesUnsafeNames) {
    node("Hinges")->setExpanded(true);
    // A template rename renames its file on disk, keeping the .txml extension.
    rename_to(node("Cup"), "Cup 35");
    EXPECT_TRUE(fs::exists(root / "Hinges" / "Cup 35.txml"));
    EXPECT_TRUE(node("Cup 35"));

    ui->push("ok");
    // A backslash or slash is refused with a message, and the node keeps its old name.
    rename_to(node("Cup 35"), "..\\Cup 35");
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].text, "A name cannot contain \"\\\" or \"/\".");
    EXPECT_TRUE(node("Cup 35"));

    // "Row" exists only at the top, so inside Hinges the name is free and gives no message.
    rename_to(node("Cup 35"), "Row");  // free in its own folder
    ui->push("ok");
    // A folder may not take a name that a file already has in the same folder.
    rename_to(node("Hinges"), "Row.txml");
    EXPECT_EQ(ui->records().back().text, "\"Row.txml\" already exists in this folder.");
    EXPECT_TRUE(node("Hinges"));
    // A folder named "Row" can sit beside Row.txml, and the record count of 2 shows no new
    // message.
    rename_to(node("Hinges"), "Row");
    EXPECT_EQ(ui->records().size(), 2u);
    EXPECT_THAT(nodes(), ElementsAre("Row/", "Row/Row", "Row"));
    EXPECT_TRUE(fs::exists(root / "Row" / "Row.txml"));
}

TEST_F(TemplatesFrame, DeleteAsksAndAsksAgainForFilesItDoesNotList) {
    tree->setCurrentItem(node("Row"));
    tree->setFocus();
    // Pressing Delete asks once; with "yes" the file and its node go.
    ui->push("yes");
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(root / "Row.txml"));
    EXPECT_EQ(node("Row"), nullptr);

    tree->setCurrentItem(node("Hinges"));
    // The first "yes" confirms the folder, and the "no" answers a second question about files the
    // tree does not list, so the folder and notes.txt both stay.
    ui->push("yes");
    ui->push("no");
    action("action_delete")->trigger();
    EXPECT_TRUE(fs::exists(root / "Hinges" / "notes.txt"));
    EXPECT_TRUE(node("Hinges"));
}

TEST_F(TemplatesFrame, SavingAGroupFocusesItsNewTemplate) {
    editor->set_focused(door);
    node("Hinges")->setExpanded(true);
    tree->setCurrentItem(node("Cup"));
    // The reply "file:" plus a path chooses where the save dialog writes.
    ui->push("file:" + (root / "Hinges" / "Door.txml").string());
    frame.template_write();
    // The dialog opens in the current node's folder, given with backslashes and a trailing one.
    EXPECT_EQ(ui->records().back().dialog.initial_folder, root.string() + "\\Hinges\\");
    ASSERT_TRUE(tree->currentItem());
    // The saved template becomes the current node, inside its folder, which is left open.
    EXPECT_EQ(tree->currentItem()->text(0), "Door");
    EXPECT_EQ(tree->currentItem()->parent(), node("Hinges"));
    EXPECT_TRUE(node("Hinges")->isExpanded());

    // A drill is focused instead of a group, so saving is refused with a message.
    editor->set_focused(hinge->get_item(0));
    ui->push("ok");
    frame.template_write();
    EXPECT_EQ(ui->records().back().text, "Select group on tree!");
}

}  // namespace
