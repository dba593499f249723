// The adds of the editing window's Edit menu and tree popup, used as a person does through the
// real plug-in in the host's window: after a click beside the tree's nodes, after a menu and after
// an undo the tree selects nothing by itself, so every add shown enabled adds.
#include <QPushButton>

#include "edit_window_fixture.h"

namespace host::gui_test {
namespace {

TEST_F(EditWindowTest, EveryAddShownEnabledAddsAfterTheTreeHadTheFocusAndAfterUndo) {
    click_row("Side left");
    const int before = new_groups(entity("Side left").property("CNC.VER_0003"));
    ModalDriver no_dialog;  // the program is exported already: closing asks nothing
    edit([&](QWidget* form) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        auto* tree = form->findChild<QWidget*>("frame_tree")->findChild<QTreeView*>();
        auto* popup = form->findChild<QMenu*>("popup");
        QAction* add_group = form->findChild<QAction*>("edit_add_group");
        const QPoint beside_nodes(20, tree->viewport()->height() - 3);
        const int rows = tree_rows(form);

        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, beside_nodes);
        ASSERT_TRUE(tree->hasFocus());
        menu_command(form, "menu_edit", "edit_add_group");
        EXPECT_EQ(tree_rows(form), rows + 1);

        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(tree_rows(form), rows);
        EXPECT_FALSE(tree->currentIndex().isValid()) << "undo leaves nothing selected";

        // The tree's popup, twice: its first showing takes the focus from the tree and gives it back.
        for (int n = 1; n <= 2; ++n) {
            QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, beside_nodes);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
            EXPECT_TRUE(add_group->isEnabled());
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(add_group).center());
            EXPECT_EQ(tree_rows(form), rows + n);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, beside_nodes);
        }
        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    EXPECT_EQ(new_groups(entity("Side left").property("CNC.VER_0003")), before + 2);
}

}  // namespace
}  // namespace host::gui_test
