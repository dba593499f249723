#include "platform/host/tarvik_export.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_text.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: tarvik export PROJECT [--out DIR] [--key KEY] [--home DIR] [--plugins DIR]\n";
constexpr const char* export_hint = "Export selected";
constexpr const char* settings_section = "Config";

struct ExportArgs {
    std::string project, out, key;
    fs::path home = rt::host_program_folder();
    fs::path plugins = default_plugin_folder();
};

// False on a usage error; problem then says what is wrong (empty: only the usage applies).
bool parse(const std::vector<std::string>& args, ExportArgs& a, std::string& problem) {
    std::string home, plugins;
    const std::map<std::string, std::string*> options = {
        {"--out", &a.out}, {"--key", &a.key}, {"--home", &home}, {"--plugins", &plugins}};
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const auto option = options.find(args[i]);
        if (option == options.end()) {
            positional.push_back(args[i]);
        } else if (++i < args.size() && !args[i].empty()) {
            *option->second = args[i];
        } else {
            problem = option->first + " needs a value";
            return false;
        }
    }
    if (positional.size() != 1) return false;
    a.project = positional[0];
    if (!home.empty()) a.home = home;
    if (!plugins.empty()) a.plugins = plugins;
    return true;
}

fs::path settings_folder(const fs::path& home) { return home / "Plugins" / "CNC"; }

// A stored folder setting ("export\") as a path of this platform.
fs::path stored_folder(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return fs::path(text);
}

// A copy of the host folder's CNC settings with the run's changes, in a folder of its own
// that becomes the plug-in's host folder (TARVIK_HOME) while the run lasts.
class RunSettings {
public:
    RunSettings(const ExportArgs& a) {
        static int counter = 0;
        _home = fs::temp_directory_path() /
                ("tarvik_export_" + rt::int_to_str(::getpid()) + "_" + rt::int_to_str(++counter));
        fs::remove_all(_home);
        fs::create_directories(_home / "Plugins");
        fs::copy(settings_folder(a.home), settings_folder(_home), fs::copy_options::recursive);
        rt::IniFile ini(settings_folder(_home) / "setup_cnc.ini");
        if (!a.key.empty()) ini.write_string(settings_section, "export_all_to_ext", a.key);
        if (!a.out.empty()) {
            // Stored folders end with a separator; the complements are joined to them as text.
            const std::string folder = fs::absolute(a.out).string() + "/";
            ini.write_string(settings_section, "export_main_directory", folder);
            ini.write_string(settings_section, "export_report_main_directory", folder);
        }
        _export_folders = {stored_folder(ini.read_string(settings_section, "export_main_directory", "")),
                           stored_folder(ini.read_string(settings_section, "export_report_main_directory", ""))};
        if (const char* previous = std::getenv("TARVIK_HOME")) _previous_home = previous;
        ::setenv("TARVIK_HOME", _home.c_str(), 1);
    }
    ~RunSettings() {
        if (_previous_home)
            ::setenv("TARVIK_HOME", _previous_home->c_str(), 1);
        else
            ::unsetenv("TARVIK_HOME");
        std::error_code ignored;
        fs::remove_all(_home, ignored);
    }
    RunSettings(const RunSettings&) = delete;
    RunSettings& operator=(const RunSettings&) = delete;

    // Where the machine files and the report go, as the settings name them.
    const std::set<fs::path>& export_folders() const { return _export_folders; }

private:
    fs::path _home;
    std::optional<std::string> _previous_home;
    std::set<fs::path> _export_folders;
};

using FileTimes = std::map<fs::path, fs::file_time_type>;

FileTimes files_in(const std::set<fs::path>& folders) {
    FileTimes files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder.empty() ? "." : folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error)) files[it->path()] = it->last_write_time(error);
    }
    return files;
}

std::string status_text(HRESULT status) {
    const char* digits = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(static_cast<uint32_t>(status) >> shift) & 0xF];
    return text;
}

// Clicks the export button with every top-level entity selected; the selection is put back.
HRESULT export_project(Host& h, CToolBarButton& button) {
    const auto saved = h.project().selection().entities();
    std::vector<CEntity*> all;
    for (const auto& e : h.project().entities()) all.push_back(e.get());
    h.select(all);
    const HRESULT status = h.click(button);
    std::vector<CEntity*> previous;
    for (const auto& e : saved) previous.push_back(e.get());
    h.select(previous);
    return status;
}

}  // namespace

int tarvik_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ExportArgs a;
    std::string problem;
    if (!parse(args, a, problem)) {
        if (!problem.empty()) err << "tarvik export: " << problem << "\n";
        err << usage;
        return 2;
    }
    if (!fs::is_regular_file(settings_folder(a.home) / "setup_cnc.ini")) {
        err << "tarvik: no CNC settings in " << settings_folder(a.home).string()
            << " (name the host folder with --home or TARVIK_HOME)\n";
        return 1;
    }
    try {
        RunSettings settings(a);
        const FileTimes before = files_in(settings.export_folders());
        Host h;
        h.open_project(a.project);
        h.load_plugins(plugin_files(a.plugins));
        CToolBarButton* button = h.toolbar().find_by_hint(export_hint);
        if (!button) {
            for (const std::string& e : h.errors()) err << "tarvik: " << e << "\n";
            err << "tarvik: no loaded plug-in offers \"" << export_hint << "\" (is the CNC plug-in in "
                << a.plugins.string() << "?)\n";
            return 1;
        }
        const HRESULT status = export_project(h, *button);
        for (const std::string& e : h.errors()) err << "tarvik: " << e << "\n";
        h.unload_plugins();
        if (status != S_OK) {
            err << "tarvik: the export failed (status " << status_text(status) << ")\n";
            return 1;
        }
        int written = 0;
        for (const auto& [file, time] : files_in(settings.export_folders())) {
            const auto old = before.find(file);
            if (old != before.end() && old->second == time) continue;
            out << file.string() << "\n";
            ++written;
        }
        out << rt::int_to_str(written) << " files written\n";
        return 0;
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace host
