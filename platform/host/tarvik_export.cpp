#include "platform/host/tarvik_export.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"
#include "platform/host/tarvik_click.h"
#include "platform/host/tarvik_options.h"
#include "platform/host/window_library.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/text_case.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr const char* export_hint = "Export selected";
constexpr const char* settings_section = "Config";

const CommandDefinition& definition() {
    static const CommandDefinition command{
        "export",
        "tarvik export PROJECT [--out DIR] [--key KEY] [--home DIR] [--plugins DIR]",
        std::string("Loads the plug-ins, selects every top-level entity of PROJECT and clicks the CNC plug-in's\n"
                    "\"Export selected\": one machine program per CNC panel (one more per reverse side when the\n"
                    "settings ask for it), and the report when the settings ask for it. Each line of the\n"
                    "plug-in's message list goes to standard error as it comes, with a count of the panels on\n"
                    "a long run; standard output lists the files written and ends with the counts: panels\n"
                    "exported, failed and skipped, works left out, works without a tool (when there are\n"
                    "any: written without a tool, each told with a warning), files written.\n"
                    "\n"
                    "  --out DIR      the folder of the machine files and the report, for this run only\n"
                    "  --key KEY      the exporter: tcn dxf xcs pgmx hop bpp mpr tlf fmc f4g xml, for this\n"
                    "                 run only (pgmx starts its converter as the XCS scheme names it)\n") +
            home_help + plugins_help +
            "\nThe settings folder is not changed: --out and --key go to a copy of it.\n" +
            "Exit status: 0 every CNC panel exported; 1 a panel failed, the report could not be written,\n"
            "nothing was written, or the project, the settings or the plug-ins could not be used;\n"
            "2 wrong command line.\n",
        {"--out", "--key", "--home", "--plugins"},
        1};
    return command;
}

// A stored folder setting ("export\") as a path of this platform.
fs::path stored_folder(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return fs::path(text);
}

// A copy of the host folder's CNC settings with the run's changes, in a folder of its own
// that becomes the plug-in's host folder (TARVIK_HOME) while the run lasts. The out folder is a
// path of this machine, stored as it is (the settings file turns Unicode when it must).
class RunSettings {
public:
    RunSettings(const fs::path& home, const std::string& key, const std::string& out)
        : _home(fs::temp_directory_path() / ("tarvik_export_" + rt::int_to_str(::getpid()) + "_" +
                                              rt::int_to_str(++counter()))) {
        fs::remove_all(_home);
        fs::create_directories(_home / "Plugins");
        fs::copy(cnc_settings_folder(home), cnc_settings_folder(_home), fs::copy_options::recursive);
        const fs::path settings = cnc_settings_folder(_home) / "setup_cnc.ini";
        rt::TextEncoding encoding;
        rt::IniDocument ini = rt::load_ini_document(settings, &encoding);
        // A file that is no settings file stays as it is, for the plug-in to refuse.
        const bool settings_file = ini.section_exists(settings_section);
        const std::string before = ini.text();
        if (settings_file && !key.empty()) ini.write_string(settings_section, "export_all_to_ext", key);
        if (settings_file && !out.empty()) {
            // Stored folders end with a separator; the complements are joined to them as text.
            const std::string folder = fs::absolute(out).string() + "/";
            ini.write_string(settings_section, "export_main_directory", folder);
            ini.write_string(settings_section, "export_report_main_directory", folder);
        }
        // The copy lives only while the run lasts: waiting for the disk would buy nothing.
        if (ini.text() != before) rt::save_ini_document(ini, settings, encoding, rt::FileSync::none);
        _key = rt::lower_case(ini.read_string(settings_section, "export_all_to_ext", ""));
        _export_folders = {stored_folder(ini.read_string(settings_section, "export_main_directory", "")),
                           stored_folder(ini.read_string(settings_section, "export_report_main_directory", ""))};
        _scoped_home.emplace(_home);
    }
    ~RunSettings() {
        _scoped_home.reset();
        std::error_code ignored;
        fs::remove_all(_home, ignored);
    }
    RunSettings(const RunSettings&) = delete;
    RunSettings& operator=(const RunSettings&) = delete;

    // Where the machine files and the report go, as the settings name them.
    const std::set<fs::path>& export_folders() const { return _export_folders; }
    // The copy, which the plug-in names in its messages.
    const fs::path& folder() const { return _home; }
    // The exporter's key, in lower case.
    const std::string& key() const { return _key; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }

    fs::path _home;
    std::optional<ScopedHostHome> _scoped_home;
    std::set<fs::path> _export_folders;
    std::string _key;
};

// Pictures are drawn with the toolkit; machine files need none of it.
bool draws_pictures(const std::string& key) { return key == "bmp" || key == "jpg"; }

using FileTimes = std::map<fs::path, fs::file_time_type>;

FileTimes files_in(const std::set<fs::path>& folders) {
    FileTimes files;
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;  // no folder named: nothing to list
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error)) files[it->path()] = it->last_write_time(error);
    }
    return files;
}

// The exit status the counts call for, and each reason on err.
int outcome(const TExportSummary& summary, std::ostream& err) {
    int result = exit_ok;
    if (summary.failed > 0) {
        err << "tarvik: " << rt::int_to_str(summary.failed) << (summary.failed == 1 ? " panel" : " panels")
            << " could not be exported\n";
        result = exit_failed;
    }
    if (summary.report_failed) {
        err << "tarvik: the report could not be written\n";
        result = exit_failed;
    }
    if (summary.files_written == 0) {
        err << "tarvik: nothing was written\n";
        result = exit_failed;
    }
    return result;
}

}  // namespace

int tarvik_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    switch (parse_command(definition(), args, line, out, err)) {
        case ParseResult::help_shown: return exit_ok;
        case ParseResult::usage_error: return exit_usage;
        case ParseResult::run: break;
    }
    const fs::path home = home_option(line);
    const fs::path plugins = plugin_folder_option(line);
    if (!check_cnc_settings(home, err)) return exit_failed;
    try {
        RunSettings settings(home, line.value("--key"), line.value("--out"));
        const auto toolkit = draws_pictures(settings.key()) ? make_picture_toolkit() : nullptr;
        const FileTimes before = files_in(settings.export_folders());
        ConsoleReport console(err);  // outlives the host, which passes the plug-in's lines to it
        console.set_path_alias(settings.folder().string(), fs::absolute(home).lexically_normal().string());
        Host h({.call_log = false});  // nobody reads the log of a command
        h.application().attach_console(&console);
        tell_plugin_errors(h, err);
        h.open_project(line.positional[0]);
        h.load_plugins(plugin_files(plugins));
        CToolBarButton* button = h.toolbar().find_by_hint(export_hint);
        if (!button) {
            err << "tarvik: no loaded plug-in offers \"" << export_hint << "\" (is the CNC plug-in in "
                << plugins.string() << "?)\n";
            return exit_failed;
        }
        const HRESULT status = click_with_everything_selected(h, *button);
        // The run stores no project: its works meshes are never built.
        h.project().clear();
        h.unload_plugins();
        if (status != S_OK) {
            err << "tarvik: the export failed (status " << status_text(status) << ")\n";
            return exit_failed;
        }
        for (const auto& [file, time] : files_in(settings.export_folders())) {
            const auto old = before.find(file);
            if (old == before.end() || old->second != time) out << file.string() << "\n";
        }
        if (!console.summary()) {
            err << "tarvik: the CNC plug-in told no outcome of the export\n";
            return exit_failed;
        }
        out << summary_text(*console.summary()) << "\n";
        const int result = outcome(*console.summary(), err);
        return h.errors().empty() ? result : exit_failed;
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return exit_failed;
    }
}

}  // namespace host
