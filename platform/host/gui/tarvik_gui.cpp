/*
 * Runs the "gui" command: parses the arguments against a fixed definition, checks for a display
 * and for the --home folder, then builds the host window and installs a Qt-backed UI that points
 * at it. It then reads the project, loads the plug-in libraries found in the plug-in folder and
 * runs the Qt event loop until the window closes. Any exception thrown along the way becomes an
 * error line and exit_failed.
 */
#include "platform/host/gui/tarvik_gui.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "platform/host/gui/host_window.h"
#include "platform/host/plugin_folder.h"
#include "platform/host/tarvik_options.h"
#include "platform/runtime/qt/qt_ui.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Built once, on the first call, and shared by every later parse.
const CommandDefinition& definition() {
    static const CommandDefinition command{
        "gui", "tarvik gui PROJECT [--home DIR] [--plugins DIR]",
        std::string("Opens PROJECT in the host's window with the plug-ins loaded: the entity tree, the\n"
                    "properties of the current entity, the plug-ins' toolbar buttons and panels, and the\n"
                    "host's commands on the selection. Saves only when told to (File, Save). Needs a\n"
                    "display (DISPLAY or WAYLAND_DISPLAY).\n\n") +
            home_help + plugins_help + "\n" + exit_help,
        {"--home", "--plugins"}, 1};
    return command;
}

}  // namespace

int tarvik_gui(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    switch (parse_command(definition(), args, line, out, err)) {
        case ParseResult::help_shown: return exit_ok;
        case ParseResult::usage_error: return exit_usage;
        case ParseResult::run: break;
    }
    if (!rt::windows_shown()) {
        err << "tarvik gui: no display to show the window on (set DISPLAY or WAYLAND_DISPLAY)\n";
        return exit_failed;
    }
    // An empty --home leaves TARVIK_HOME as the process already had it.
    const std::string home = line.value("--home");
    if (!home.empty()) {
        if (!fs::is_directory(home)) {
            err << "tarvik gui: no host folder " << home << "\n";
            return exit_failed;
        }
        ::setenv("TARVIK_HOME", fs::absolute(home).c_str(), 1);
    }
    const fs::path plugins = plugin_folder_option(line);
    try {
        HostWindow window;
        // Declared after the window, so the UI scope that captures it by reference is destroyed
        // first.
        rt::ScopedUi ui(std::make_shared<rt::QtUi>([&window] { return &window; }));
        window.read_project(line.positional[0]);
        const auto files = plugin_files(plugins);
        // An empty plug-in folder is only reported; the window still opens.
        if (files.empty()) err << "tarvik gui: no plug-ins in " << plugins.string() << "\n";
        window.load_plugins(files);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return exit_failed;
    }
}

}  // namespace host
