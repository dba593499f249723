#pragma once
// The host's window on the example cabinet with both plug-in libraries loaded from a "Plugins"
// folder of the test, the example settings in a fresh host folder (exports going to the test's
// folder), and the plug-ins' windows shown on the offscreen platform.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "platform/host/plugin_folder.h"
#include "platform/runtime/ini_file.h"
#include "window_fixture.h"

namespace host::gui_test {

class PluginsInWindowTest : public WindowTest {
protected:
    PluginsInWindowTest() {
        fs::copy(fs::path(EXAMPLES_DIR) / "settings", home, fs::copy_options::recursive);
        rt::IniFile ini(home / "Plugins" / "CNC" / "setup_cnc.ini");
        ini.write_string("Config", "export_main_directory", out.string() + "/");
        ini.write_string("Config", "export_report_main_directory", out.string() + "/");
        // bandedit keeps its catalogue beside its library, which must not be the build folder.
        fs::create_directories(plugins);
        fs::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
        fs::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
        // Qt keeps a type registered by the first module that uses it; one that the plug-ins use
        // is registered here, so that it does not go with a plug-in unloaded by an earlier test.
        QMetaType::fromType<Qt::Alignment>().id();
        window->load_plugins(plugin_files(plugins));
        EXPECT_THAT(host().errors(), ::testing::IsEmpty());
    }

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

    std::vector<std::string> hints() {
        std::vector<std::string> out;
        for (int i = 0; QAction* action = window->plugin_toolbar().action(i); ++i)
            out.push_back(action->toolTip().toStdString());
        return out;
    }
    int tree_rows() {
        int rows = 0;
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it) ++rows;
        return rows;
    }
    std::vector<fs::path> written() {
        std::vector<fs::path> files;
        if (fs::exists(out))
            for (const auto& entry : fs::recursive_directory_iterator(out))
                if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }

    fs::path home = dir / "home";
    fs::path plugins = dir / "Plugins";
    fs::path out = dir / "out";
    rt::testing::ScopedEnv home_variable{"TARVIK_HOME", home.string()};
    rt::testing::ScopedEnv windows_shown{"TARVIK_WINDOWS", "1"};
};

}  // namespace host::gui_test
