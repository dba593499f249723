// While millplan's editing window is open, the host's window takes no input, even when a window
// manager puts it in front and hands it the clicks and keys: nothing the user does there can
// quit, delete, open or select under the open edit. The editor's own dialogs go over it and
// work. Once it closes, the host takes the same input again.
#include <QPushButton>
#include <QWindow>
#include <functional>

#include "edit_window_fixture.h"

namespace host::gui_test {
namespace {

using ::testing::ElementsAre;

class EditWindowModalTest : public EditWindowTest {
protected:
    // Input as the window system delivers it to the host's window: through the window, which a
    // modal window blocks.
    void host_keys(const QKeySequence& keys) {
        ASSERT_FALSE(keys.isEmpty());
        tree().setFocus();
        QTest::keySequence(window->windowHandle(), keys);
    }
    void host_click_row(const std::string& name) {
        QTreeWidgetItem* item = tree().item_of(entity(name).uid_text());
        ASSERT_TRUE(item) << name;
        const QPoint at = tree().viewport()->mapTo(window.get(), tree().visualItemRect(item).center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }
    QKeySequence shortcut(const char* action_name) {
        auto* action = window->findChild<QAction*>(action_name);
        return action ? action->shortcut() : QKeySequence();
    }
};

TEST_F(EditWindowModalTest, TheHostTakesNoInputWhileTheEditorIsOpenAndAllOfItAfter) {
    click_row("Side right");
    const std::string stored = entity("Side right").property("CNC.VER_0003");
    const struct {
        const char* what;
        std::function<void()> give;
    } inputs[] = {
        {"a click on another row", [&] { host_click_row("Back"); }},
        {"select all", [&] { host_keys(QKeySequence(Qt::CTRL | Qt::Key_A)); }},
        {"delete", [&] { host_keys(QKeySequence(Qt::Key_Delete)); }},
        {"open", [&] { host_keys(shortcut("actionOpen")); }},
        {"quit", [&] { host_keys(shortcut("actionExit")); }},
    };

    // The editor's dialogs go over the editor and work.
    const struct {
        const char* action;
        const char* dialog;
    } dialogs[] = {{"edit_add_drill", "TDrillForm"}, {"help_about", "TMyMessageForm"}};
    ModalDriver modal;
    for (const auto& d : dialogs)
        modal.then([&](QWidget* dialog) {
            EXPECT_STREQ(dialog->metaObject()->className(), d.dialog);
            EXPECT_EQ(dialog->parentWidget(), editing_window()) << d.dialog;
            mp::test::press(dialog, "button_ok");
        });
    bool used = false;
    edit([&](QWidget* form) {
        used = true;
        const int rows = tree_rows(form);
        form->findChild<QAction*>("edit_add_group")->trigger();
        EXPECT_EQ(tree_rows(form), rows + 1);
        for (const auto& d : dialogs) form->findChild<QAction*>(d.action)->trigger();  // a drilling into the group

        // The window manager puts the host in front: the focus goes back to the editor.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
        for (const auto& input : inputs) {
            input.give();
            EXPECT_EQ(editing_window(), form) << input.what;
            EXPECT_TRUE(window->isVisible()) << input.what;
            EXPECT_THAT(selected_names(), ElementsAre("Side right")) << input.what;
            EXPECT_TRUE(host().project().find_by_name("Side right")) << input.what;
        }
        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    ASSERT_TRUE(used);
    EXPECT_EQ(modal.answered(), 2) << "no question of the host's while the editor was open";
    const std::string edited = entity("Side right").property("CNC.VER_0003");
    EXPECT_EQ(new_groups(edited), new_groups(stored) + 1) << "the edit reached the part";
    EXPECT_EQ(new_drillings(edited), new_drillings(stored) + 1);

    // Now every input reaches the host; each question is answered with what keeps the project.
    const auto answer = [](QMessageBox::StandardButton button) {
        return [button](QWidget* box) { press(box, button); };
    };
    modal.then(answer(QMessageBox::No));      // delete the selected entities?
    modal.then(answer(QMessageBox::Cancel));  // open: save the changes?
    modal.then(answer(QMessageBox::Cancel));  // quit: save the changes?
    std::vector<std::vector<std::string>> selections;
    for (const auto& input : inputs) {
        window->activateWindow();  // as it is again after a question closed
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        input.give();
        selections.push_back(selected_names());
    }
    EXPECT_EQ(modal.answered(), 5);
    EXPECT_THAT(selections[0], ElementsAre("Back"));
    EXPECT_GT(selections[1].size(), 1u) << "select all";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host().project().find_by_name("Side right"));
}

}  // namespace
}  // namespace host::gui_test
