// The message window, the Yes/No question and the OK/Cancel strip.
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "base/tapi/toolkit_application.h"
#include "base/ui/window_handle.h"
#include "cnc/config/infos.h"
#include "cnc/dialogs/buttons_frame.h"
#include "cnc/dialogs/my_message_dlg_form.h"
#include "cnc/dialogs/my_message_form.h"
#include "dialogs_fixture.h"
#include "platform/runtime/text_encoding.h"

namespace dialogs_test {
namespace {

// Returns one entry per text block of the MeInfos memo. Text that ends with a line break yields a
// final empty entry.
QStringList memo_lines(QWidget* window) {
    QStringList lines;
    for (QTextBlock b = child<QPlainTextEdit>(window, "MeInfos")->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// Routes messages through the real message window and replaces the desktop folder opener with one
// that records each folder and returns desktop_opens. The export folder is set under home, and the
// export table holds three tab-separated lines. TearDown restores both installers and releases
// both globals, so no test leaks them into the next.
class MessageWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        previous_form = install_message_form(show_my_message_form);
        previous_opener = install_folder_opener([this](const std::string& folder) {
            opened.push_back(folder);
            return desktop_opens;
        });
        std::filesystem::create_directories(home / "export");
        // The setting carries a trailing backslash. The opener receives the folder without it, as
        // the later comparison with opened shows.
        GetConfig()->set_export_main_directory((home / "export").string() + "\\");
        export_information_lines = std::make_unique<rt::StringList>();
        for (const char* line : {"Side right\t2", "bottom\t1", "Door\t1"}) export_information_lines->add(line);
    }
    void TearDown() override {
        install_folder_opener(previous_opener);
        install_message_form(previous_form);
        export_information_lines.reset();
        message_list.reset();
        DialogTest::TearDown();
    }

    MessageForm previous_form;
    FolderOpener previous_opener;
    std::vector<std::string> opened;
    // What the recording opener reports. Set it to false to model a desktop that cannot open
    // folders.
    bool desktop_opens = true;
};

TEST_F(MessageWindow, ShowsTheMessageListAndSavesTheExportInformationTableSorted) {
    TInfos infos;
    infos.AddLine("{1}", "Door", nullptr, "Door.tcn", isOK, query<IEntity>(project->find_by_name("Door")), "Door.tcn", 2);
    infos.AddLine("", "", nullptr, "Export selected - COMPLETED", isOK, nullptr, "", 0);
    const std::filesystem::path table = home / "table.txt";
    // The queued answer is what the save-file request returns: OK with the table's path.
    ui->push(rt::UiAnswer{rt::mr_ok, table.string()});
    when_shown([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Informations");
        EXPECT_EQ(memo_lines(window),
                  (QStringList{"OK\tDoor.tcn\tpcs - 2", "Export selected - COMPLETED\t\u03A3 pcs - 2", ""}));
        child<QPushButton>(window, "button_save")->click();
        // Saving does not close the window. Only the Return on OK ends it.
        EXPECT_TRUE(window->isVisible());
        child<QPushButton>(window, "button_show_export_folder")->click();
        press_at(child<QPushButton>(window, "button_ok"), Qt::Key_Return);
    });
    // Blocks until the window closes, so the handler above has run by the time the checks below
    // execute.
    infos.ShowInformations();

    // Sorted without regard to case, UTF-8 with a byte order mark, CR LF.
    const std::filesystem::path expected = std::filesystem::path(MP_TEST_DATA) / "saved_export_informations.txt";
    EXPECT_EQ(rt::read_file_bytes(table), rt::read_file_bytes(expected));
    ASSERT_EQ(ui->records().front().kind, rt::UiRequestKind::save_file);
    EXPECT_EQ(ui->records().front().dialog.title, "Save details table");
    EXPECT_EQ(opened, std::vector<std::string>{(home / "export").string()});
    // The window releases the table it was shown with when it closes.
    EXPECT_EQ(export_information_lines, nullptr);  // released when the window closed
    EXPECT_EQ(ui->windows, std::vector<std::string>{"TMyMessageForm"});
}

// "Show export folder" hands the desktop the folder the export writes to, a relative setting
// resolved as the export resolves it; what the desktop cannot open is told with the folder.
TEST_F(MessageWindow, ShowExportFolderOpensTheExportsFolderOrSaysWhyNot) {
    // The process id keeps the folder name from clashing between concurrent runs. The folder lives
    // in the current directory, so the setting is relative.
    const std::filesystem::path relative = "message_window_test_export_" + std::to_string(::getpid());
    std::filesystem::create_directory(relative);
    const std::filesystem::path here = std::filesystem::current_path();
    // First case: the relative setting resolves against the current directory. Second: a desktop
    // that fails is still called, and the message names the folder. Third: a missing folder never
    // reaches the opener and is told instead.
    const struct {
        std::string setting;
        bool desktop_opens;
        std::vector<std::string> opened;
        std::string told;  // in the message box, empty for none
    } cases[] = {
        {relative.string() + "\\", true, {(here / relative).string()}, ""},
        {(home / "export").string() + "\\", false, {(home / "export").string()},
         "this desktop has no program that opens folders.\n" + (home / "export").string()},
        {(home / "none").string() + "\\", true, {}, "The export folder " + (home / "none").string() + " does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        GetConfig()->set_export_main_directory(c.setting);
        desktop_opens = c.desktop_opens;
        opened.clear();
        const std::size_t messages = ui->messages().size();
        when_shown([](QWidget* window) {
            child<QPushButton>(window, "button_show_export_folder")->click();
            child<QPushButton>(window, "button_ok")->click();
        });
        show_message_form("text", false, true);
        EXPECT_EQ(opened, c.opened);
        const std::vector<std::string> shown = ui->messages();
        // Exactly one new message when a case expects one, otherwise none.
        ASSERT_EQ(shown.size(), messages + (c.told.empty() ? 0 : 1));
        if (!c.told.empty()) {
            EXPECT_NE(shown.back().find(c.told), std::string::npos) << shown.back();
        }
    }
    std::filesystem::remove(relative);
}

TEST_F(MessageWindow, ATableThatCannotBeWrittenIsToldAndTheWindowStaysOpen) {
    // Saving the table to a directory path fails. The message names that path and the window stays
    // open for another try.
    const std::filesystem::path folder = home / "a folder";  // not a file one can write
    std::filesystem::create_directory(folder);
    ui->push(rt::UiAnswer{rt::mr_ok, folder.string()});
    bool stayed = false;
    when_shown([&](QWidget* window) {
        child<QPushButton>(window, "button_save")->click();
        stayed = window->isVisible();
        window->close();
    });
    show_message_form("text", true, false);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_NE(ui->messages()[0].find("a folder"), std::string::npos);
}

TEST_F(MessageWindow, ShowsOnlyTheButtonsAskedForAndNoSaveWithoutATable) {
    export_information_lines.reset();
    when_shown([](QWidget* window) {
        EXPECT_FALSE(child<QPushButton>(window, "button_save")->isVisibleTo(window));
        EXPECT_FALSE(child<QPushButton>(window, "button_show_export_folder")->isVisibleTo(window));
        EXPECT_EQ(memo_lines(window), (QStringList{"first", "second", "third"}));
        window->close();
    });
    // Both CR LF and lone LF split lines, and text without a final break gives no empty last line.
    show_message_form("first\r\nsecond\nthird", false, false);
    when_shown([](QWidget* window) {
        EXPECT_FALSE(child<QPushButton>(window, "button_save")->isEnabled());
        child<QPushButton>(window, "button_ok")->click();
    });
    // With no table, the save button is shown but cannot be pressed.
    show_message_form("text", true, true);
}

TEST_F(DialogTest, WithoutARealDisplayMessagesKeepTheirRoute) {
    // Off a real display no window is installed. The text goes straight to ui->messages and no
    // window is recorded.
    EXPECT_FALSE(install_message_window());  // the tests' offscreen platform, TARVIK_WINDOWS unset
    show_message_form("Export selected - COMPLETED", true, true);
    EXPECT_EQ(ui->messages(), std::vector<std::string>{"Export selected - COMPLETED"});
    EXPECT_TRUE(ui->windows.empty());
}

// The message windows take the size of their text and show it whole: no scroll bar, no wide
// empty box; they belong to the host's main window and open centred on it.
TEST_F(MessageWindow, TheWindowsTakeTheSizeOfTheirTextOverTheHostsWindow) {
    // Message windows take this host as their owner through its handle, so they become its
    // children and centre over its geometry.
    QWidget host;
    host.setGeometry(300, 200, 900, 500);
    host.show();
    toolkit_application().owner = ui::handle_of(&host);
    // A single 150-character line that must show without a horizontal scroll bar.
    const std::string about(150, 'a');
    const auto shown_whole = [&host](QWidget* window) {
        QApplication::processEvents();  // the memo's scroll bars follow its layout
        auto* memo = child<QPlainTextEdit>(window, "MeInfos");
        EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(child<QLabel>(window, "ImIcon")->pixmap().width() > 0);
        EXPECT_EQ(window->parentWidget(), &host);
        // Centred horizontally on the host, allowing a 2-pixel difference.
        EXPECT_LE(std::abs(window->geometry().center().x() - host.geometry().center().x()), 2);
        window->close();
    };
    when_shown([&](QWidget* window) {
        // The three short question lines give a window narrower than 400 pixels.
        EXPECT_LT(window->width(), 400);
        shown_whole(window);
    });
    my_message_dlg("Warning!\nThe item was edited\nDo you want to export it to CNC?");
    when_shown(shown_whole);
    show_message_form(about, false, false);
    // host is destroyed at the end of this test, so the owner handle is cleared before later tests
    // open windows.
    toolkit_application().owner = 0;
}

TEST_F(DialogTest, TheQuestionAnswersYesOnlyForYesOrEnter) {
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> answers{
        {"Enter", [](QWidget* w) { press_at(child<QPushButton>(w, "button_yes"), Qt::Key_Return); }},
        {"Yes", [](QWidget* w) { child<QPushButton>(w, "button_yes")->click(); }},
        {"No", [](QWidget* w) { child<QPushButton>(w, "button_no")->click(); }},
        {"Escape", [](QWidget* w) { press_at(child<QPushButton>(w, "button_yes"), Qt::Key_Escape); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    // Enter and Yes give 6. No, Escape and the close box give 7.
    const std::vector<int> expected{6, 6, 7, 7, 7};
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(answers[i].first);
        // Binds a reference into answers, which outlives every call made through it.
        when_shown([&answer = answers[i].second](QWidget* window) {
            EXPECT_EQ(memo_lines(window), (QStringList{"Warning!", "The item was edited", "Do you want to export it to CNC?"}));
            // Yes holds the focus when the window opens, which is why Enter answers Yes.
            EXPECT_EQ(window->focusWidget(), child<QPushButton>(window, "button_yes"));
            answer(window);
        });
        EXPECT_EQ(my_message_dlg("Warning!\nThe item was edited\nDo you want to export it to CNC?"), expected[i]);
    }
}

// OK ends exec with 1 and Cancel with 2. The frame's cancel flag is set only by Cancel.
TEST(ButtonsFrame, OkAndCancelCloseTheirDialogAndCancelIsRemembered) {
    for (const char* button : {"button_ok", "button_cancel"}) {
        QDialog dialog;
        auto* frame = new TButtonsFrame(&dialog);
        EXPECT_EQ(frame->height(), 39);
        // The zero-delay timer fires once exec's event loop is running, so the click reaches a
        // shown dialog.
        QTimer::singleShot(0, [&] { child<QPushButton>(&dialog, button)->click(); });
        const int result = dialog.exec();
        const bool cancelled = std::string(button) == "button_cancel";
        EXPECT_EQ(result, cancelled ? 2 : 1);
        EXPECT_EQ(frame->cancel, cancelled);
    }
}

}  // namespace
}  // namespace dialogs_test
