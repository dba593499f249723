#pragma once
// The host's window with both plug-ins, and millplan's editing window opened by the edit button:
// the user's steps run once the window shows, and must close it.
#include <gmock/gmock.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <string>

#include "plugins_window_fixture.h"

namespace host::gui_test {

class EditWindowTest : public PluginsInWindowTest {
protected:
    // The plug-in's editing window once it shows; nil before.
    static QWidget* editing_window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TMainForm" && w->isVisible()) return w;
        return nullptr;
    }
    // Clicks the edit button; once the window shows, the user does `use`, which closes it.
    void edit(const std::function<void(QWidget*)>& use) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* form = editing_window()) {
                poll.stop();
                QTimer::singleShot(0, form, [form, &use] { use(form); });
            }
        });
        poll.start();
        click_tool("Edit in CNC module");
    }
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

}  // namespace host::gui_test
