#include "platform/host/gui/tarvik_gui.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/host/command_options.h"
#include "platform/host/gui/host_window.h"
#include "platform/host/plugin_folder.h"
#include "platform/runtime/qt/qt_ui.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr const char* usage = "usage: tarvik gui PROJECT [--home DIR] [--plugins DIR]\n";

struct GuiArgs {
    std::string project;
    std::string home;
    fs::path plugins = default_plugin_folder();
};

// False on a usage error; problem then says what is wrong (empty: only the usage applies).
bool parse(const std::vector<std::string>& args, GuiArgs& a, std::string& problem) {
    std::string plugins;
    const std::map<std::string, std::string*> options = {{"--home", &a.home}, {"--plugins", &plugins}};
    std::vector<std::string> positional;
    if (!read_command_options(args, options, positional, problem)) return false;
    if (positional.size() != 1) return false;
    a.project = positional[0];
    if (!plugins.empty()) a.plugins = plugins;
    return true;
}

}  // namespace

int tarvik_gui(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GuiArgs a;
    std::string problem;
    if (!parse(args, a, problem)) {
        if (!problem.empty()) err << "tarvik gui: " << problem << "\n";
        err << usage;
        return 2;
    }
    if (!rt::windows_shown()) {
        err << "tarvik gui: no display to show the window on (set DISPLAY or WAYLAND_DISPLAY)\n";
        return 1;
    }
    if (!a.home.empty()) {
        if (!fs::is_directory(a.home)) {
            err << "tarvik gui: no host folder " << a.home << "\n";
            return 1;
        }
        ::setenv("TARVIK_HOME", fs::absolute(a.home).c_str(), 1);
    }
    try {
        HostWindow window;
        rt::ScopedUi ui(std::make_shared<rt::QtUi>([&window] { return &window; }));
        window.read_project(a.project);
        const auto files = plugin_files(a.plugins);
        if (files.empty()) err << "tarvik gui: no plug-ins in " << a.plugins.string() << "\n";
        window.load_plugins(files);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace host
