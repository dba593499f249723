#pragma once
// The host's window on a copy of the example cabinet, shown offscreen, with the Qt UI service
// answering the host's own questions (driven by a ModalDriver), and helpers that use the window
// the way a person does: rows clicked in the tree, buttons and menu items pressed.
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "base/ui/testing/modal_driver.h"
#include "platform/host/gui/entity_tree.h"
#include "platform/host/gui/host_window.h"
#include "platform/host/gui/plugin_toolbar.h"
#include "platform/host/gui/property_table.h"
#include "platform/runtime/qt/qt_ui.h"
#include "platform/runtime/tests/test_files.h"

namespace host::gui_test {

namespace fs = std::filesystem;
using mp::test::ModalDriver;

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : _ui(std::make_shared<rt::QtUi>([this] { return window.get(); })) {
        fs::copy_file(fs::path(EXAMPLES_DIR) / "cabinet" / "cabinet.json", project_file);
        window = std::make_unique<HostWindow>();
        window->read_project(project_file.string());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    ~WindowTest() override { window.reset(); }

    Host& host() { return window->host(); }
    EntityTree& tree() { return window->tree(); }
    CEntity& entity(const std::string& name) {
        CEntity* e = host().project().find_by_name(name);
        if (!e) throw Exception("no entity " + name);
        return *e;
    }
    std::vector<std::string> selected_names() {
        std::vector<std::string> names;
        for (const auto& e : host().project().selection().entities()) names.push_back(e->name());
        return names;
    }

    // Clicks the entity's row (with Ctrl or Shift held, as modifiers say).
    void click_row(const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTreeWidgetItem* item = tree().item_of(entity(name).uid_text());
        ASSERT_TRUE(item) << name;
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, modifiers, tree().visualItemRect(item).center());
    }
    // Presses the keys in the tree, the window active (as it is again after a dialog closed).
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        tree().setFocus();
        QTest::keyClick(&tree(), key, modifiers);
    }
    // The toolbar's tool button with that hint; nil when there is none.
    QToolButton* tool_button(const std::string& hint) {
        for (int i = 0; QAction* action = window->plugin_toolbar().action(i); ++i)
            if (action->toolTip().toStdString() == hint)
                return qobject_cast<QToolButton*>(window->plugin_toolbar().widgetForAction(action));
        return nullptr;
    }
    void click_tool(const std::string& hint) {
        QToolButton* button = tool_button(hint);
        ASSERT_TRUE(button) << hint;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void trigger(const char* action_name) {
        auto* action = window->findChild<QAction*>(action_name);
        ASSERT_TRUE(action) << action_name;
        action->trigger();
    }
    static void press(QWidget* window, QMessageBox::StandardButton button) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_TRUE(box) << window->metaObject()->className();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    }

    rt::testing::TempDir dir;
    fs::path project_file = dir / "cabinet.json";
    std::unique_ptr<HostWindow> window;

private:
    rt::ScopedUi _ui;
};

}  // namespace host::gui_test
