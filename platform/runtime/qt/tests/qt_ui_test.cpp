// The Qt UI service driven like a person would: its message boxes, questions and file dialogs,
// and when a module installs it.
#include "platform/runtime/qt/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "base/ui/testing/modal_driver.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/qt/file_filter.h"
#include "platform/runtime/tests/test_files.h"

namespace rt {
namespace {

using mp::test::ModalDriver;

// Fails the test without stopping it, naming the window's class, when the modal window is not a
// QMessageBox.
QMessageBox* message_box(QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    EXPECT_TRUE(box) << window->metaObject()->className();
    return box;
}

// Each case presses one standard button and expects its mr_ code. Each case also checks the box's
// parent, title, icon and text.
TEST(QtUi, AMessageBoxAnswersWithTheButtonPressed) {
    const struct {
        MessageButtons buttons;
        QMessageBox::StandardButton pressed;
        int result;
    } cases[] = {
        {MessageButtons::ok, QMessageBox::Ok, mr_ok},
        {MessageButtons::ok_cancel, QMessageBox::Cancel, mr_cancel},
        {MessageButtons::yes_no, QMessageBox::Yes, mr_yes},
        {MessageButtons::yes_no, QMessageBox::No, mr_no},
        {MessageButtons::yes_no_cancel, QMessageBox::No, mr_no},
        {MessageButtons::yes_no_cancel, QMessageBox::Cancel, mr_cancel},
    };
    QWidget owner;
    // The owner is returned so the box can be checked to sit on it when no modal window is open.
    QtUi ui([&] { return &owner; });
    for (const auto& c : cases) {
        ModalDriver modal({[&](QWidget* w) {
            QMessageBox* box = message_box(w);
            EXPECT_EQ(box->parentWidget(), &owner);
            EXPECT_EQ(box->windowTitle(), "Export");
            EXPECT_EQ(box->text(), "Plugin \"bandedit\" not exist.\nThe application Millplan will close.");
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            QTest::mouseClick(box->button(c.pressed), Qt::LeftButton);
        }});
        // The "\n\r" in the request becomes the "\n" expected above, through message_text.
        EXPECT_EQ(ui.message_box({"Plugin \"bandedit\" not exist.\n\rThe application Millplan will close.", "Export",
                                  c.buttons, MessageIcon::warning}),
                  c.result);
    }
}

// A short text still gets a box one can read as a window of its own; a long one wraps within
// the screen.
TEST(QtUi, ABoxIsSizedToItsTextWithinTheScreen) {
    // One short text and one with a 900-character word that cannot wrap. The short one must still
    // reach the spacer's 48 average characters, and both must stay within the screen.
    for (const std::string text : {std::string("Select group on tree!"), std::string(60, 'w') + " " + std::string(900, 'w')}) {
        const std::unique_ptr<QMessageBox> box = new_message_box({.text = text, .icon = MessageIcon::information}, nullptr);
        box->show();
        EXPECT_GE(box->width(), box->fontMetrics().averageCharWidth() * 48);
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        EXPECT_FALSE(box->iconPixmap().isNull());
    }
}

// The answers match safe_result: OK alone gives mr_ok, Yes/No gives mr_no, and a box with Cancel
// gives mr_cancel.
TEST(QtUi, EscapeClosesABoxWithTheAnswerThatChangesNothing) {
    const std::pair<MessageButtons, int> cases[] = {
        {MessageButtons::ok, mr_ok},
        {MessageButtons::yes_no, mr_no},
        {MessageButtons::yes_no_cancel, mr_cancel},
    };
    QtUi ui;
    for (const auto& [buttons, result] : cases) {
        ModalDriver modal({[](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }});
        EXPECT_EQ(ui.message_box({"Save?", "", buttons}), result);
    }
}

// Presses each button by its object name, then closes a question with the default captions by
// Escape, which must give mr_no.
TEST(QtUi, AQuestionShowsItsOwnCaptions) {
    QtUi ui;
    const std::pair<const char*, int> cases[] = {{"yesButton", mr_yes}, {"noButton", mr_no}};
    for (const auto& [button, result] : cases) {
        ModalDriver modal({[&](QWidget* w) {
            EXPECT_EQ(w->findChild<QAbstractButton*>("yesButton")->text(), "Yes to All");
            EXPECT_EQ(w->findChild<QAbstractButton*>("noButton")->text(), "No to All");
            mp::test::press(w, button);
        }});
        EXPECT_EQ(ui.ask_yes_no({"Set the display?", "Yes to All", "No to All"}), result);
    }
    ModalDriver modal({[](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }});
    EXPECT_EQ(ui.ask_yes_no({"Set the display?"}), mr_no);
}

// Yes 50 pixels in from the left, No 50 in from the right, both 150 wide, under the whole text;
// a long question wraps and stays on the screen.
TEST(QtUi, AQuestionKeepsItsButtonsFiftyPixelsInFromItsSidesUnderItsText) {
    QtUi ui;
    const std::string long_question =
        "Set the display of CNC works for the selected items in TARVIK? " + std::string(30, 'x') + " " +
        [] {
            std::string words;
            for (int i = 0; i < 60; ++i) words += "every panel of the cabinet ";
            return words;
        }();
    // A short question and one long enough to wrap, with buttons placed by resizeEvent.
    for (const std::string& question : {std::string("Delete?"), long_question}) {
        SCOPED_TRACE(question.substr(0, 10));
        ModalDriver modal({[&](QWidget* w) {
            auto* yes = w->findChild<QAbstractButton*>("yesButton");
            auto* no = w->findChild<QAbstractButton*>("noButton");
            auto* text = w->findChild<QWidget*>("text");
            ASSERT_TRUE(yes && no && text);
            // 400 = 2 * (50 + 150), the dialog's minimum width.
            EXPECT_GE(w->width(), 400);
            EXPECT_EQ(yes->geometry().left(), 50);
            EXPECT_EQ(yes->width(), 150);
            EXPECT_EQ(no->geometry().left(), w->width() - 150 - 50);
            EXPECT_EQ(no->width(), 150);
            EXPECT_GE(yes->geometry().top(), text->geometry().bottom());
            EXPECT_LE(yes->geometry().bottom(), w->height());
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the whole text shows";
            EXPECT_LE(w->frameGeometry().width(), w->screen()->availableGeometry().width());
            EXPECT_LE(w->frameGeometry().height(), w->screen()->availableGeometry().height());
            // At the minimum width of 400, No starts at 400 - 150 - 50 = 200.
            if (question.size() < 10) EXPECT_EQ(no->geometry().left(), 200) << "a short question is 400 wide";
            mp::test::press(w, "noButton");
        }});
        EXPECT_EQ(ui.ask_yes_no({question, "Yes to All", "No to All"}), mr_no);
    }
}

TEST(QtUi, ASaveDialogStartsInTheStoredFolderWithTheProposedNameAndFilter) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "export");
    FileDialogRequest request;
    request.title = "Save details table";
    // Backslashes and a trailing separator, as stored; file_path_text turns them into "/".
    request.initial_folder = (dir.path().string() + "\\export\\");
    request.file_name = "2026_01_02.txt";
    request.default_extension = "txt";
    request.filter = "TXT files (*.txt)|*.txt|All files (*.*)|*.*";
    // 2 counts from 1, so the second pair, "All files (*.*)", is selected.
    request.filter_index = 2;
    QtUi ui;

    ModalDriver modal({[&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Save details table");
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), (dir / "export").string());
        EXPECT_EQ(dialog->selectedNameFilter(), "All files (*.*)");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "2026_01_02.txt");
        name->clear();
        QTest::keyClicks(name, "details");
        QTest::keyClick(name, Qt::Key_Return);
    }});
    // The typed "details" gains ".txt" from default_extension.
    EXPECT_EQ(ui.save_file(request), (dir / "export" / "details.txt").string());

    // The second run is closed by Escape, so save_file gives no name.
    modal.then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ui.save_file(request), std::nullopt);
}

TEST(QtUi, AnOpenDialogGivesAnExistingFile) {
    testing::TempDir dir;
    std::ofstream(dir / "cabinet.json") << "{}";
    QtUi ui;
    ModalDriver modal({[&](QWidget* w) {
        auto* name = w->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        QTest::keyClicks(name, "cabinet.json");
        QTest::keyClick(name, Qt::Key_Return);
    }});
    EXPECT_EQ(ui.open_file({.title = "Open project", .initial_folder = dir.path().string()}),
              (dir / "cabinet.json").string());
}

// Semicolons become spaces. A lone trailing "Odd" has no pattern and is dropped. The description's
// own parentheses are rebuilt from the patterns. "|" keeps its pair as "* (*)", and an empty
// filter gives no filters.
TEST(QtUi, StoredFiltersBecomeQtNameFilters) {
    const std::pair<const char*, QStringList> cases[] = {
        {"TXT files (*.txt)|*.txt|All files (*.*)|*.*", {"TXT files (*.txt)", "All files (*.*)"}},
        {"Programs|*.xml;*.txml", {"Programs (*.xml *.txml)"}},
        {"Pictures (*.bmp)|*.bmp;*.jpg|Odd", {"Pictures (*.bmp *.jpg)"}},
        {"|", {"* (*)"}},
        {"", {}},
    };
    for (const auto& [stored, expected] : cases) EXPECT_EQ(qt_name_filters(stored), expected) << stored;
}

TEST(QtUi, IsInstalledOnlyWhereWindowsAreShown) {
    // The headless service is in place first, so the test can see whether install_qt_ui replaced
    // it.
    ScopedUi headless(std::make_shared<HeadlessUi>());
    {
        testing::ScopedEnv no_request("TARVIK_WINDOWS", std::nullopt);
        EXPECT_FALSE(windows_shown()) << "the tests run offscreen";
        EXPECT_FALSE(install_qt_ui());
        EXPECT_TRUE(dynamic_cast<HeadlessUi*>(&ui()));
    }
    // The variable is set to "1" only after the first block has run with it unset.
    testing::ScopedEnv asked("TARVIK_WINDOWS", "1");
    EXPECT_TRUE(windows_shown());
    EXPECT_TRUE(install_qt_ui());
    EXPECT_TRUE(dynamic_cast<QtUi*>(&ui()));
}

}  // namespace
}  // namespace rt
