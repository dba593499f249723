// The host's window with the test plug-in: the tree's selection is the host's selection, the
// toolbar follows the plug-in's button, the menu's commands fire the hooks, and no project is
// lost on the way.
#include <gmock/gmock.h>

#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <fstream>
#include <sstream>

#include "base/tapi/hook_application.h"
#include "base/tapi/host_status.h"
#include "base/ui/qt_toolkit_binding.h"
#include "base/ui/window_handle.h"
#include "platform/host/gui/qt_docker.h"
#include "platform/host/project_file.h"
#include "platform/host/tests/plugin/test_probe.h"
#include "window_fixture.h"

namespace host::gui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reads the file as raw bytes so a test can compare the project file byte for byte before and
// after a failed save or a declined close.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test plug-in is loaded into the window that WindowTest has already built and shown, before
// each test body runs.
class HostWindowTest : public WindowTest {
protected:
    HostWindowTest() { window->load_plugins({TEST_PLUGIN_PATH}); }

    // Returns the trace of the first loaded plug-in that answers ITestProbe. When none does, it
    // returns an empty string, so HasSubstr checks fail instead of crashing.
    std::string trace() {
        for (const auto& entry : host().plugins())
            if (auto probe = query<ITestProbe>(entry.instance)) return probe->trace();
        return {};
    }
};

// A plain click selects one row; Ctrl-clicks add rows in the order picked, and Ctrl-clicking a
// picked row removes it.
TEST_F(HostWindowTest, ClicksInTheTreeSelectAndFireTheSelectionHook) {
    click_row("Door");
    EXPECT_THAT(selected_names(), ElementsAre("Door"));
    EXPECT_EQ(window->properties().value("name"), "Door");
    EXPECT_EQ(window->properties().value("CNC.show_part_works"), "-1");

    click_row("Side left", Qt::ControlModifier);
    click_row("Top", Qt::ControlModifier);
    EXPECT_THAT(selected_names(), ElementsAre("Door", "Side left", "Top")) << "in the order they were picked";
    click_row("Door", Qt::ControlModifier);
    EXPECT_THAT(selected_names(), ElementsAre("Side left", "Top"));
    // The hook fires once per selection change, and the probe's numbers follow the selection's
    // size: 1, 2, 3, then 2 after Door is dropped.
    EXPECT_THAT(trace(), HasSubstr("selection 1\nselection 2\nselection 3\nselection 2\n"));
    // The property table follows the current row rather than the selection, so it still shows Door
    // after Door left the selection.
    EXPECT_EQ(window->properties().value("name"), "Door") << "the current row";
}

TEST_F(HostWindowTest, TheToolbarFollowsThePluginsButton) {
    QToolButton* probe = tool_button("Probe");
    ASSERT_TRUE(probe);
    // The button's enabled and checked states come from the plug-in's button, which changes them
    // as the selection changes.
    EXPECT_FALSE(probe->isEnabled()) << "the plug-in disables it while nothing is selected";
    EXPECT_TRUE(probe->isCheckable());
    EXPECT_FALSE(probe->isChecked()) << "Probe_OFF";

    click_row("Door");
    EXPECT_TRUE(probe->isEnabled());
    // Counted before the click because the plug-in adds a block to the project, which must show as
    // one more top-level row.
    const int rows_before = tree().topLevelItemCount();
    QTest::mouseClick(probe, Qt::LeftButton);
    EXPECT_TRUE(probe->isChecked()) << "Probe_ON";
    EXPECT_EQ(entity("Door").property("probe.clicked"), "-1");
    EXPECT_EQ(tree().topLevelItemCount(), rows_before + 1) << "the block the plug-in made shows";
    EXPECT_THAT(selected_names(), ElementsAre("Door")) << "the plug-in put the selection back";
    EXPECT_FALSE(window->isWindowModified()) << "and the modified flag";

    QTest::mouseClick(probe, Qt::LeftButton);
    EXPECT_FALSE(probe->isChecked());
}

TEST_F(HostWindowTest, MenuCommandsChangeTheSelectionAndFireTheHooks) {
    auto* move = window->findChild<QAction*>("actionMove");
    EXPECT_FALSE(move->isEnabled()) << "nothing selected";
    click_row("Door");
    ASSERT_TRUE(move->isEnabled());
    // World units are metres while the dialog takes millimetres, so typing 25 must move the left
    // edge by 0.025.
    const double x = entity("Door").world_bounds().min.x;

    // Handlers answer modal dialogs in the order they open; later ones are queued with then().
    ModalDriver modal({[](QWidget* dialog) {
        auto* box = dialog->findChild<QDoubleSpinBox*>("x");
        ASSERT_TRUE(box);
        box->selectAll();
        QTest::keyClicks(box, "25");
        mp::test::press(dialog, "okButton");
    }});
    // Ctrl+M opens the move dialog; keys() activates the window again first, since a closed dialog
    // can leave it inactive.
    keys(Qt::Key_M, Qt::ControlModifier);
    EXPECT_NEAR(entity("Door").world_bounds().min.x, x + 0.025, 1e-9);
    EXPECT_THAT(trace(), HasSubstr("before move\nafter move\n"));
    EXPECT_EQ(entity("Door").property("probe.after_move"), "1");
    EXPECT_TRUE(window->isWindowModified());

    // Escape rejects the dialog, so the position must stay where the first move left it.
    modal.then([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    keys(Qt::Key_M, Qt::ControlModifier);
    EXPECT_NEAR(entity("Door").world_bounds().min.x, x + 0.025, 1e-9) << "cancelled";

    trigger("actionMirror");
    EXPECT_TRUE(entity("Door").state().mirrored);
    // Clone replaces the selection with the copy, so the single selected entity must not be Door,
    // and the tree grows from 2 to 3 top-level rows.
    trigger("actionClone");
    ASSERT_EQ(selected_names().size(), 1u);
    EXPECT_NE(host().project().selection().entities()[0].get(), &entity("Door")) << "the clone is selected";
    EXPECT_EQ(tree().topLevelItemCount(), 3);
    // Delete asks first; Yes removes the clone, leaving 2 rows, an empty selection and Move
    // disabled again.
    modal.then([](QWidget* question) { press(question, QMessageBox::Yes); });
    keys(Qt::Key_Delete);
    EXPECT_EQ(tree().topLevelItemCount(), 2);
    EXPECT_TRUE(selected_names().empty());
    EXPECT_FALSE(move->isEnabled());
}

TEST_F(HostWindowTest, ResizeAndRotateTakeTheirValuesFromTheDialog) {
    click_row("Shelf");
    ModalDriver modal({[](QWidget* dialog) {
        auto* width = dialog->findChild<QDoubleSpinBox*>("width");
        ASSERT_TRUE(width);
        // The dialog opens with the panel's width in millimetres; 500 mm entered comes back as 0.5
        // in the entity's size.
        EXPECT_DOUBLE_EQ(width->value(), 563) << "the selected panel's size";
        width->setValue(500);
        mp::test::press(dialog, "okButton");
    }});
    trigger("actionResize");
    EXPECT_DOUBLE_EQ(entity("Shelf").state().size.x, 0.5);

    modal.then([](QWidget* dialog) {
        // The rotate dialog opens at 90 degrees, and OK accepts that angle.
        EXPECT_EQ(dialog->findChild<QDoubleSpinBox*>("angle")->value(), 90);
        mp::test::press(dialog, "okButton");
    });
    const Bounds before = entity("Shelf").world_bounds();
    trigger("actionRotate");
    const Bounds after = entity("Shelf").world_bounds();
    // A quarter turn about the vertical axis swaps the x and z extents, so the new width along x
    // equals the old depth along z.
    EXPECT_NEAR(after.max.x - after.min.x, before.max.z - before.min.z, 1e-9) << "turned about the vertical";
}

TEST_F(HostWindowTest, SavingWritesTheFileAndClearsTheModifiedMark) {
    click_row("Door");
    trigger("actionMirror");
    ASSERT_TRUE(window->isWindowModified());
    keys(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->isWindowModified());
    // The saved file is loaded into a fresh project, so the check proves the mirror reached the
    // disk and not only memory.
    auto saved = make_object<CProject>(nullptr);
    load_project_file(*saved, project_file.string());
    EXPECT_TRUE(saved->find_by_name("Door")->state().mirrored);
    // The save writes through a temporary file named after the project with ".saving" appended,
    // which must be gone afterwards.
    EXPECT_FALSE(fs::exists(dir / "cabinet.json.saving"));

    // Save As opens prefilled with the current name; "copy" typed without an extension must give
    // copy.json, and the window's file and title switch to it.
    ModalDriver modal({[&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "cabinet.json");
        name->clear();
        QTest::keyClicks(name, "copy");
        QTest::keyClick(name, Qt::Key_Return);
    }});
    trigger("actionSaveAs");
    EXPECT_TRUE(fs::is_regular_file(dir / "copy.json")) << "the default extension";
    EXPECT_EQ(window->file(), (dir / "copy.json").string());
    EXPECT_EQ(window->windowTitle(), "tarvik - copy.json[*]");
}

TEST_F(HostWindowTest, AFailedSaveLeavesTheFileAsItWasAndSaysWhy) {
    const std::string original = file_text(project_file);
    // A directory at the temporary file's path makes the save fail before the project file is
    // replaced.
    fs::create_directory(dir / "cabinet.json.saving");  // in the way of the temporary file
    click_row("Door");
    trigger("actionMirror");
    ModalDriver modal({[](QWidget* box) {
        EXPECT_THAT(qobject_cast<QMessageBox*>(box)->text().toStdString(), HasSubstr("cabinet.json.saving"));
        press(box, QMessageBox::Ok);
    }});
    trigger("actionSave");
    // The failed save must leave the file's bytes unchanged and the window still marked modified.
    EXPECT_EQ(file_text(project_file), original);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(HostWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    const std::string original = file_text(project_file);
    click_row("Door");
    trigger("actionMirror");
    ModalDriver modal({[](QWidget* box) {
        EXPECT_THAT(qobject_cast<QMessageBox*>(box)->text().toStdString(),
                    HasSubstr("Save the changes to the project \"cabinet.json\"?"));
        // Cancel must keep the window open with its changes; the following No closes it without
        // writing anything.
        press(box, QMessageBox::Cancel);
    }});
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    modal.then([](QWidget* box) { press(box, QMessageBox::No); });
    EXPECT_TRUE(window->close());
    EXPECT_EQ(file_text(project_file), original);
}

TEST_F(HostWindowTest, ClosingWithYesSavesFirst) {
    click_row("Door");
    trigger("actionMirror");
    ModalDriver modal({[](QWidget* box) { press(box, QMessageBox::Yes); }});
    EXPECT_TRUE(window->close());
    auto saved = make_object<CProject>(nullptr);
    load_project_file(*saved, project_file.string());
    EXPECT_TRUE(saved->find_by_name("Door")->state().mirrored);
}

TEST_F(HostWindowTest, OpeningABadFileKeepsTheProject) {
    // The entity's kind is one loading rejects; the error box must name "kind", and the project
    // already open must stay.
    std::ofstream(dir / "bad.json") << "{ \"entities\": [ { \"kind\": \"cupboard\" } ] }";
    ModalDriver modal({[&](QWidget* dialog) {
                           auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                           ASSERT_TRUE(name);
                           QTest::keyClicks(name, "bad.json");
                           QTest::keyClick(name, Qt::Key_Return);
                       },
                       [](QWidget* box) {
                           EXPECT_THAT(qobject_cast<QMessageBox*>(box)->text().toStdString(), HasSubstr("kind"));
                           press(box, QMessageBox::Ok);
                       }});
    trigger("actionOpen");
    // After the failed open, the window keeps its old file, its entities and its 2 rows.
    EXPECT_EQ(window->file(), project_file.string());
    EXPECT_NE(host().project().find_by_name("Door"), nullptr);
    EXPECT_EQ(tree().topLevelItemCount(), 2);
}

TEST_F(HostWindowTest, APluginBoundToTheHostHasTheWindowAsOwner) {
    // What a plug-in's init does, in this module's copy of the binding.
    ResetApplicationBinding();
    // Resetting before and after keeps this binding from carrying over into other tests; while
    // attached, ui::host_window() returns the host's window.
    AttachApplication(&host().application());
    EXPECT_EQ(ui::host_window(), window.get());
    DetachApplication(&host().application());
    ResetApplicationBinding();
}

TEST_F(HostWindowTest, ADockerPanelHoldsThePluginsWidget) {
    auto main = ole_get(&host().application(), &IApplication::GetMainWindow);
    auto docker = ole_get(ole_get(main, &IMainWindow::GetDockSite), &IDockSite::NewDocker);
    // The label belongs to the test: once the plug-ins are unloaded, it has no parent, and the
    // test deletes it by hand.
    auto* label = new QLabel("Veneers");
    ole_call(docker, &IDocker::SetCaption, std::string("Veneer list"));
    auto* dock = window->findChild<QDockWidget*>("docker0");
    ASSERT_TRUE(dock);
    // A new panel stays hidden until a window is put into it.
    EXPECT_TRUE(dock->isHidden()) << "an empty panel";
    ole_call(docker, &IDocker::SetWindow, ui::handle_of(label));
    EXPECT_TRUE(dock->isVisible()) << "a panel shows the window put into it";
    EXPECT_EQ(dock->windowTitle(), "Veneer list");

    // The Panels menu switches each panel.
    QAction* toggle = dock->toggleViewAction();
    EXPECT_TRUE(window->findChild<QMenu*>("menuPanels")->actions().contains(toggle));
    toggle->trigger();
    EXPECT_FALSE(ole_get(docker, &IDocker::GetVisible));
    ole_call(docker, &IDocker::SetVisible, true);
    EXPECT_TRUE(dock->isVisible());
    QWidget* panel = ui::widget_from_handle(ole_get(docker, &IDocker::GetWindow));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel, dock->widget());
    EXPECT_EQ(label->parentWidget(), panel);
    const QColor face = panel->palette().color(QPalette::Window);
    // The colour is packed with red in the low byte, then green, then blue: red 0x10, green 0x20
    // and blue 0x30 give 0x302010.
    EXPECT_EQ(ole_get(docker, &IDocker::GetColor), face.red() | face.green() << 8 | face.blue() << 16);

    // Both refused handles leave the label in the panel.
    EXPECT_EQ(docker->SetWindow(0x100), E_INVALIDARG) << "a made-up handle";
    EXPECT_EQ(docker->SetWindow(ui::handle_of(window.get())), E_INVALIDARG) << "the window the panel lies in";
    EXPECT_EQ(label->parentWidget(), panel);

    dock->close();
    EXPECT_FALSE(ole_get(docker, &IDocker::GetVisible)) << "the user closed it";

    // The host lets go of the plug-ins; the plug-in's widget is the plug-in's to delete.
    docker = nullptr;
    host().unload_plugins();
    EXPECT_EQ(label->parentWidget(), nullptr);
    delete label;
}

TEST_F(HostWindowTest, WhatAPanelsWindowChangesShowsAfterTheInput) {
    click_row("Door");
    auto main = ole_get(&host().application(), &IApplication::GetMainWindow);
    auto docker = ole_get(ole_get(main, &IMainWindow::GetDockSite), &IDockSite::NewDocker);
    auto* button = new QPushButton("Oak");
    // The click writes a property of the selected Door from inside the panel's widget, outside any
    // host command.
    QObject::connect(button, &QPushButton::clicked, [this] { entity("Door").write_property("veneer", "Oak"); });
    ole_call(docker, &IDocker::SetWindow, ui::handle_of(button));
    ole_call(docker, &IDocker::SetVisible, true);

    QTest::mouseClick(button, Qt::LeftButton);
    // The 20 ms wait lets queued updates from the write reach the property table.
    QTest::qWait(20);
    EXPECT_EQ(window->properties().value("veneer"), "Oak");
    docker = nullptr;
    host().unload_plugins();
    delete button;
}

}  // namespace
}  // namespace host::gui_test
