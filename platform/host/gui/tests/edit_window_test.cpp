// The whole road of an edit through the real plug-in library in the host's window: select a
// panel, click the edit button, add a drilling from the menu through its dialog, see it in the
// tree, the console and the view, undo and redo it, close, answer the export question, and the
// part holds the new program.
#include <gmock/gmock.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include "base/tapi/structure.h"
#include "plugins_window_fixture.h"

namespace host::gui_test {
namespace {

using ::testing::HasSubstr;

class EditWindowTest : public PluginsInWindowTest {
protected:
    static int tree_rows(QWidget* form) {
        auto* tree = form->findChild<QWidget*>("frame_tree")->findChild<QTreeView*>();
        return tree->model()->rowCount();
    }
    static QString console(QWidget* form) {
        return form->findChild<QWidget*>("frame_console")->findChild<QPlainTextEdit*>()->toPlainText();
    }
    static QImage view(QWidget* form) { return form->findChild<QWidget*>("viewer")->grab().toImage(); }
    static void menu_command(QWidget* form, const char* menu_name, const char* action_name) {
        auto* menu = form->findChild<QMenu*>(menu_name);
        QAction* action = form->findChild<QAction*>(action_name);
        ASSERT_TRUE(menu && action) << action_name;
        menu->popup(form->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // How many drillings of the name "Drill" (a new drilling's) the program text holds.
    static int new_drillings(const std::string& program) {
        const std::string tag = "<drill name=\"Drill\"";
        int n = 0;
        for (std::size_t at = program.find(tag); at != std::string::npos; at = program.find(tag, at + 1)) ++n;
        return n;
    }
};

TEST_F(EditWindowTest, ADrillingAddedInTheWindowReachesThePart) {
    click_row("Side left");
    ASSERT_EQ(new_drillings(entity("Side left").property("CNC.VER_0003")), 0);
    ModalDriver modal({[](QWidget* dialog) {
                           EXPECT_STREQ(dialog->metaObject()->className(), "TDrillForm");
                           mp::test::press(dialog, "button_ok");
                       },
                       [](QWidget* question) { mp::test::press(question, "button_yes"); }});
    bool used = false;
    edit([&](QWidget* form) {
        used = true;
        EXPECT_EQ(form->windowTitle().toStdString().rfind("Millplan. - ", 0), 0u);
        // Not exported, so that closing asks.
        QTest::mouseClick(form->findChild<QToolButton*>("TbExportCNC"), Qt::LeftButton);
        const int rows = tree_rows(form);
        const QImage before = view(form);

        menu_command(form, "menu_edit", "edit_add_drill");
        EXPECT_EQ(tree_rows(form), rows + 1);
        EXPECT_THAT(console(form).toStdString(), HasSubstr("Drill"));
        EXPECT_NE(view(form), before);

        // The keys go to the window the user works in.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(tree_rows(form), rows);
        EXPECT_EQ(view(form), before);
        QTest::keyClick(form, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(tree_rows(form), rows + 1);

        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    ASSERT_TRUE(used);
    EXPECT_EQ(modal.answered(), 2);
    EXPECT_FALSE(editing_window());
    EXPECT_EQ(new_drillings(entity("Side left").property("CNC.VER_0003")), 1);
    EXPECT_TRUE(query<INPartExportFlag>(&entity("Side left"))->GetExportFlag()) << "Yes exports it";
    EXPECT_TRUE(host().project().modified());
    EXPECT_THAT(host().errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace host::gui_test
