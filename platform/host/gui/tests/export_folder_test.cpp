// "Show export folder" of the window that lists an export: the desktop is handed the folder the
// files went to, as an absolute path, and where it has no program to open folders the user is
// told which folder it is. The settings keep the folder relative, as the example's do.
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include "platform/runtime/text_encoding.h"
#include "plugins_window_fixture.h"

namespace host::gui_test {
namespace {

using ::testing::HasSubstr;

class ExportFolder : public PluginsInWindowTest {
protected:
    ExportFolder() {
        fs::current_path(dir.path());
        rt::IniFile(home / "Plugins" / "CNC" / "setup_cnc.ini").write_string("Config", "export_main_directory", "export\\");
        fs::create_directories(no_programs);
    }
    ~ExportFolder() override { fs::current_path(previous_folder); }

    // Exports the door, then clicks "Show export folder" in the window that lists the run; `then`
    // answers what comes up after the click.
    void show_export_folder(std::deque<ModalDriver::Act> then) {
        then.push_front([](QWidget* form) {
            EXPECT_EQ(form->objectName(), "TMyMessageForm");
            mp::test::press(form, "button_show_export_folder");
            mp::test::press(form, "button_ok");
        });
        ModalDriver modal(std::move(then));
        click_row("Door");
        click_tool("Export selected");
    }

    fs::path previous_folder = fs::current_path();
    fs::path exported = dir / "export";
    fs::path no_programs = dir / "bin";  // no blank: the desktop splits its opener command at blanks
};

TEST_F(ExportFolder, TheDesktopGetsTheFolderTheExportWroteToOrTheUserItsPath) {
    // No program to open folders: the user is told the folder.
    {
        const rt::testing::ScopedEnv path("PATH", no_programs.string());
        show_export_folder({[&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_TRUE(message) << box->metaObject()->className();
            EXPECT_THAT(message->text().toStdString(), HasSubstr(exported.string()));
            EXPECT_THAT(message->text().toStdString(), HasSubstr("no program that opens folders"));
            press(box, QMessageBox::Ok);
        }});
        EXPECT_TRUE(fs::is_directory(exported / "CAB-600"));
    }
    // A desktop's file opener gets the folder's address, whole.
    if (QGuiApplication::platformName() != "xcb") return;  // only a desktop platform starts one
    const fs::path opener = no_programs / "xdg-open";
    const fs::path opened = dir / "opened.txt";
    rt::write_file_bytes(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.string() + ".part' && /bin/mv '" +
                                     opened.string() + ".part' '" + opened.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    const rt::testing::ScopedEnv path("PATH", no_programs.string());
    show_export_folder({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(opened); }, 10000));
    EXPECT_EQ(rt::read_file_bytes(opened),
              QUrl::fromLocalFile(QString::fromStdString(exported.string())).toEncoded().toStdString());
}

}  // namespace
}  // namespace host::gui_test
