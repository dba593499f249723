// The host's window used as a person uses it, with both real plug-ins: keys go where the user
// works, nothing leaves the project without a question, what a plug-in changes shows at once,
// a reopened project comes back with its selection, and an export tells what it left out.
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "base/tapi/structure.h"
#include "platform/runtime/tests/test_files.h"
#include "plugins_window_fixture.h"

namespace host::gui_test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class HostUserTest : public PluginsInWindowTest {
protected:
    // bandedit's "Veneers" panel.
    QWidget* veneers_panel() {
        for (QWidget* w : window->findChildren<QWidget*>("TVeneersBlockForm"))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Presses Delete wherever the keyboard is.
    void press_delete() {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_Delete);
    }
    static void answer(QWidget* question, QMessageBox::StandardButton button, const std::string& text) {
        auto* box = qobject_cast<QMessageBox*>(question);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text().toStdString(), text);
        press(question, button);
    }
};

TEST_F(HostUserTest, DeleteActsOnlyInTheTreeAndAsksFirst) {
    const std::string on_disk = rt::read_file_bytes(project_file);
    click_row("Back");
    QWidget* panel = veneers_panel();
    ASSERT_TRUE(panel);
    auto* length = panel->findChild<QLabel*>("label_length");
    ASSERT_TRUE(length);
    {
        ModalDriver no_question;  // a question would fail the test
        // The panel is laid out and the label shows; a click on it moves the keyboard's focus.
        QTRY_VERIFY(!length->visibleRegion().isEmpty());
        QTest::mouseClick(length, Qt::LeftButton);
        press_delete();
    }
    EXPECT_TRUE(host().project().find_by_name("Back")) << "the key was the panel's";
    EXPECT_FALSE(window->isWindowModified());

    const std::string question = "Delete \"Back\" from the project?";
    ModalDriver modal({[&](QWidget* box) { answer(box, QMessageBox::No, question); }});
    keys(Qt::Key_Delete);
    EXPECT_TRUE(host().project().find_by_name("Back")) << "No keeps it";
    modal.then([&](QWidget* box) { answer(box, QMessageBox::Yes, question); });
    keys(Qt::Key_Delete);
    EXPECT_EQ(modal.answered(), 2);
    EXPECT_FALSE(host().project().find_by_name("Back"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(rt::read_file_bytes(project_file), on_disk) << "saved only when the user saves";
}

// A choice in a list that pops up from a panel is no input of the panel's own widgets: what it
// changed in the project shows all the same, before the selection changes.
TEST_F(HostUserTest, WhatAPanelChangesShowsAtOnce) {
    click_row("Back");
    auto* combo = veneers_panel()->findChild<QComboBox*>("combo_length_a");
    ASSERT_TRUE(combo && combo->count() > 1);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex veneer = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(veneer).center());
    QTest::qWait(20);
    ASSERT_FALSE(entity("Back").property(".veneer.left").empty());
    EXPECT_EQ(window->properties().value(".veneer.left").toStdString(), entity("Back").property(".veneer.left"));
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(HostUserTest, AReopenedProjectComesBackWithItsSelectionReadyToEdit) {
    click_row("Door");
    trigger("actionSave");
    click_row("Cabinet 600");
    ASSERT_FALSE(tool_button("Edit in CNC module")->isEnabled()) << "a group is no part to edit";
    ModalDriver modal({[&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        name->setText(QString::fromStdString(project_file.string()));
        QTest::keyClick(name, Qt::Key_Return);
    }});
    trigger("actionOpen");
    EXPECT_EQ(modal.answered(), 1);
    EXPECT_THAT(selected_names(), ElementsAre("Door"));
    EXPECT_EQ(window->properties().value("name"), "Door");
    ASSERT_TRUE(tool_button("Edit in CNC module")->isEnabled()) << "the plug-in heard of the selection";

    bool edited = false;
    modal.then([](QWidget* question) { mp::test::press(question, "button_yes"); });
    edit([&](QWidget* form) {
        edited = true;
        QTest::mouseClick(form->findChild<QToolButton*>("TbExportCNC"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    EXPECT_TRUE(edited);
    EXPECT_TRUE(window->isWindowModified()) << "the edit shows in the title at once";
    EXPECT_THAT(host().errors(), ::testing::IsEmpty());
}

// A panel whose works are gone after a command and cannot be drawn again is told at once.
TEST_F(HostUserTest, AHookThatFailsIsShownInAMessageBox) {
    entity("Door").set_property("CNC.VER_0003", "<cnc><unclosed");
    click_row("Door");
    std::string shown;
    ModalDriver modal({[](QWidget* dialog) {
                           auto* x = dialog->findChild<QDoubleSpinBox*>("x");
                           ASSERT_TRUE(x);
                           x->setValue(10);
                           mp::test::press(dialog, "okButton");
                       },
                       [&](QWidget* box) {
                           shown = qobject_cast<QMessageBox*>(box)->text().toStdString();
                           press(box, QMessageBox::Ok);
                       }});
    trigger("actionMove");
    EXPECT_EQ(modal.answered(), 2);
    // The plug-in's row is a part and its reason apart by a tab; the box shows no tab.
    EXPECT_THAT(shown, HasSubstr("\n\nafter_selection_move: Part name - 'Door'\n    Its works cannot be drawn: "));
    EXPECT_THAT(shown, Not(HasSubstr("\t")));
    EXPECT_THAT(window->statusBar()->currentMessage().toStdString(),
                AllOf(HasSubstr("Part name - 'Door' - Its works cannot be drawn: "), Not(HasSubstr("\t"))));
}

// "No" to exporting an edited program keeps its panel in the export, as a file without works;
// the message list says so.
TEST_F(HostUserTest, AnExportAfterNoSaysTheWorksWereLeftOut) {
    click_row("Top");
    ModalDriver modal({[](QWidget* question) { mp::test::press(question, "button_no"); }});
    edit([](QWidget* form) {
        // Export off, a change to undo: closing asks.
        QTest::mouseClick(form->findChild<QToolButton*>("TbExportCNC"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    ASSERT_EQ(modal.answered(), 1);
    ASSERT_FALSE(query<INPartExportFlag>(&entity("Top"))->GetExportFlag());

    std::string messages;
    modal.then([&](QWidget* form) {
        messages = form->findChild<QPlainTextEdit*>("MeInfos")->toPlainText().toStdString();
        mp::test::press(form, "button_ok");
    });
    click_tool("Export selected");
    EXPECT_EQ(modal.answered(), 2);
    EXPECT_THAT(messages, HasSubstr("Part name - 'Top'\tThe program is not marked for export: its "));
    EXPECT_THAT(messages, HasSubstr(" works were left out of "));
}

}  // namespace
}  // namespace host::gui_test
