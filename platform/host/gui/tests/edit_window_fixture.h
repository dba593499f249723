#pragma once
// The host's window with both plug-ins and millplan's editing window: what the tests read off it.
#include <gmock/gmock.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeView>
#include <string>

#include "plugins_window_fixture.h"

namespace host::gui_test {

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
    // How many drillings or groups of the name a new one gets the program text holds.
    static int new_drillings(const std::string& program) { return occurrences(program, "<drill name=\"Drill\""); }
    static int new_groups(const std::string& program) { return occurrences(program, "name=\"Group\""); }

private:
    static int occurrences(const std::string& text, const std::string& tag) {
        int n = 0;
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) ++n;
        return n;
    }
};

}  // namespace host::gui_test
