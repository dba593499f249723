// The pictures a person exports on a display: from the editing window's File > Export menu, of
// the view as it is shown, after the view has drawn and after a first export; and through the
// host's "Export selected" with the BMP extension once the editing window has closed. On a real
// display the view's own OpenGL context stays current after it paints, which the headless
// picture drawing must set aside (this runs again under a window manager on a virtual X display).
#include <gmock/gmock.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPushButton>

#include "cnc/view/tests/picture_measures.h"
#include "edit_window_fixture.h"
#include "platform/runtime/int_rounding.h"

namespace host::gui_test {
namespace {

using ::testing::HasSubstr;

constexpr int picture_height = 300;

class EditWindowPictureExport : public EditWindowTest {
protected:
    EditWindowPictureExport() {
        rt::IniFile(settings).write_string("Config", "export_picture_high", std::to_string(picture_height));
        fs::create_directories(out);  // where the save dialog is pointed
    }

    // File > Export > "Export to KEY": the menu bar clicked, the keys down to "Export" and into
    // its submenu, the item clicked.
    static void export_from_menu(QWidget* form, const std::string& key) {
        auto* bar = form->findChild<QMenuBar*>();
        auto* file = form->findChild<QMenu*>("menu_file");
        auto* export_menu = form->findChild<QMenu*>("file_export_item");
        auto* item = form->findChild<QAction*>(QString::fromStdString("file_export_" + key));
        ASSERT_TRUE(bar && file && export_menu && item) << key;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        for (int i = 0; i < file->actions().size() && file->activeAction() != export_menu->menuAction(); ++i)
            QTest::keyClick(file, Qt::Key_Down);
        QTest::keyClick(file, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(export_menu));
        QTest::mouseClick(export_menu, Qt::LeftButton, {}, export_menu->actionGeometry(item).center());
    }

    // The save dialog answered as a person does: the path typed over the proposed name, Enter.
    static ModalDriver::Act save_as(const fs::path& file) {
        return [file](QWidget* window) {
            ASSERT_TRUE(qobject_cast<QFileDialog*>(window)) << window->metaObject()->className();
            auto* name = window->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(name);
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(file.string()));
            QTest::keyClick(name, Qt::Key_Return);
        };
    }

    // The view has painted, as it has when a person looks at it; on a display its context is
    // then current on this thread.
    static void view_drawn(QWidget* form) {
        QWidget* viewer = form->findChild<QWidget*>("viewer");
        ASSERT_TRUE(viewer && QTest::qWaitForWindowExposed(viewer));
        viewer->repaint();
        if (viewer->inherits("QOpenGLWidget")) {
            EXPECT_TRUE(QOpenGLContext::currentContext());
        }
    }

    // A picture of the view: the configured height, the view's shape, the board's works on it.
    static void expect_view_picture(const fs::path& file, QSize viewer) {
        ASSERT_TRUE(fs::exists(file)) << file;
        const QImage picture(QString::fromStdString(file.string()));
        ASSERT_FALSE(picture.isNull()) << file;
        EXPECT_EQ(picture.height(), picture_height) << file;
        EXPECT_EQ(picture.width(),
                  rt::round_half_even(static_cast<double>(picture_height) * viewer.width() / viewer.height()))
            << file;
        EXPECT_GT(dark_pixels(picture), 50) << file;
    }

    fs::path settings = home / "Plugins" / "CNC" / "setup_cnc.ini";
};

TEST_F(EditWindowPictureExport, TheEditorsBmpAndJpgExportsWriteTheViewEveryTimeAndExportSelectedAfter) {
    click_row("Side left");
    ModalDriver modal;
    bool used = false;
    edit([&](QWidget* form) {
        used = true;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        const QSize viewer = form->findChild<QWidget*>("viewer")->size();
        const QImage shown = view(form);
        for (const char* name : {"first.bmp", "view.jpg", "again.bmp"}) {
            SCOPED_TRACE(name);
            const fs::path file = out / name;
            view_drawn(form);
            modal.then(save_as(file));
            export_from_menu(form, fs::path(name).extension().string().substr(1));
            EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 10000));
            expect_view_picture(file, viewer);
        }
        EXPECT_EQ(modal.answered(), 3) << "no message came up";
        EXPECT_EQ(view(form), shown) << "the view draws as before";
        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    ASSERT_TRUE(used);
    EXPECT_FALSE(editing_window());

    // The host's export of the selection to pictures, the editing window closed.
    rt::IniFile(settings).write_string("Config", "export_all_to_ext", "BMP");
    click_row("Door", Qt::ControlModifier);
    modal.then([](QWidget* form) {
        EXPECT_EQ(form->objectName(), "TMyMessageForm");
        mp::test::press(form, "button_ok");
    });
    click_tool("Export selected");
    EXPECT_EQ(modal.answered(), 4);
    std::vector<fs::path> pictures;
    for (const fs::path& f : written())
        if (f.extension() == ".bmp" && f.parent_path() != out) pictures.push_back(f);
    ASSERT_EQ(pictures.size(), 2u);
    for (const fs::path& f : pictures) {
        const QImage picture(QString::fromStdString(f.string()));
        EXPECT_EQ(picture.height(), picture_height) << f;
        EXPECT_GT(dark_pixels(picture), 50) << f;
    }
    EXPECT_THAT(host().errors(), ::testing::IsEmpty());
}

// A picture that cannot be drawn at all (here larger than any OpenGL driver draws) is told with
// its file and the cause, and nothing is written.
TEST_F(EditWindowPictureExport, APictureThatCannotBeDrawnIsToldWithItsFileAndCause) {
    rt::IniFile(settings).write_string("Config", "export_picture_high", "1000000");
    click_row("Side left");
    const fs::path file = out / "huge.bmp";
    ModalDriver modal({save_as(file), [&](QWidget* box) {
                           ASSERT_TRUE(qobject_cast<QMessageBox*>(box)) << box->metaObject()->className();
                           const std::string text = qobject_cast<QMessageBox*>(box)->text().toStdString();
                           EXPECT_THAT(text, HasSubstr("The picture " + file.string() + " cannot be drawn: "));
                           EXPECT_THAT(text, HasSubstr("1000000 pixels"));
                           EXPECT_THAT(text, HasSubstr("per side"));
                           press(box, QMessageBox::Ok);
                       }});
    edit([&](QWidget* form) {
        view_drawn(form);
        export_from_menu(form, "bmp");
        EXPECT_EQ(modal.answered(), 2);
        EXPECT_FALSE(fs::exists(file));
        QTest::mouseClick(form->findChild<QPushButton*>("BuSave"), Qt::LeftButton);
    });
    EXPECT_FALSE(editing_window());
}

}  // namespace
}  // namespace host::gui_test
