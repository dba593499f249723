/*
 * Implements the regenerate and number commands. Each parses its arguments against the definition
 * from works_definition, checks the CNC settings under the home folder, starts a Host with that
 * home, opens the project and loads the plug-ins. It then clicks the toolbar button with the
 * "Refresh selected" hint while every entity is selected. Only after a successful refresh does run
 * hand the host to the command's body: regenerate prints the works and the numbering and saves,
 * number only prints the numbering. Afterwards run stops the plug-ins, takes the exit code from
 * the host's collected errors, clears the project and unloads the plug-ins, in that order.
 */
#include "platform/host/tarvik_works.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"
#include "platform/host/process_end.h"
#include "platform/host/tarvik_click.h"
#include "platform/host/tarvik_options.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"

namespace host {

namespace {

// The button is looked up by its hint text, so this must match the hint the plug-in gives its
// button, character for character.
constexpr const char* refresh_hint = "Refresh selected";
// print_works counts an entity as a works block only when a link under this name resolves; the
// linked block's direct children are its meshes.
constexpr const char* works_link = "CNC.linkToCncChild.works";

// Both commands share the description text; only regenerate accepts --out and documents saving, so
// number rejects --out as a usage error.
CommandDefinition works_definition(bool regenerate) {
    const std::string what =
        "Loads the plug-ins, selects every top-level entity of PROJECT and clicks the CNC plug-in's\n"
        "\"Refresh selected\", which draws the works of every CNC panel into the project and numbers\n"
        "the panels; the settings' problems are told on standard error.\n";
    if (regenerate)
        return {"regenerate", "tarvik regenerate PROJECT [--out PROJECT2] [--home DIR] [--plugins DIR]",
                what + "Lists the works blocks and the numbers, then saves the project: to PROJECT2, or in place.\n"
                       "The file is replaced whole, so a full disk or a kill leaves the old one as it was.\n\n"
                       "  --out PROJECT2 where to save the project (default: PROJECT itself)\n" +
                    home_help + plugins_help + "\n" + exit_help,
                {"--out", "--home", "--plugins"}, 1};
    return {"number", "tarvik number PROJECT [--home DIR] [--plugins DIR]",
            what + "Lists the numbered entities in number order; saves nothing.\n\n" + home_help + plugins_help +
                "\n" + exit_help,
            {"--home", "--plugins"}, 1};
}

// Runs the CNC plug-in's refresh over the whole project; false (with the reason told) when it
// could not.
bool refresh_project(Host& h, std::ostream& err) {
    // Null when no loaded plug-in registered a button with this hint, for example when the plug-in
    // folder lacks the CNC plug-in.
    CToolBarButton* refresh = h.toolbar().find_by_hint(refresh_hint);
    if (!refresh) {
        err << "tarvik: no loaded plug-in offers \"" << refresh_hint << "\" (is the CNC plug-in in the folder?)\n";
        return false;
    }
    // Any status other than S_OK fails, including other success codes.
    const HRESULT status = click_with_everything_selected(h, *refresh);
    if (status != S_OK) {
        err << "tarvik: the refresh failed (status " << status_text(status) << ")\n";
        return false;
    }
    return true;
}

// Entities whose CNC.numbering does not parse as an integer are left out. stable_sort keeps walk
// order among equal numbers, so two entities both numbered 3 print in the order walk met them.
void print_numbering(const CProject& project, std::ostream& out) {
    std::vector<std::pair<int64_t, const CEntity*>> numbered;
    project.walk([&](CEntity& e) {
        int64_t n = 0;
        // n is reset for each entity, so a failed parse never carries over an earlier entity's
        // number.
        if (rt::try_str_to_int(e.property("CNC.numbering"), n)) numbered.emplace_back(n, &e);
    });
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [n, e] : numbered) out << "#" << rt::int_to_str(n) << " \"" << e->name() << "\"\n";
}

// With two linked blocks of 4 and 6 children, this prints one line per block, then "2 works
// blocks, 10 meshes".
void print_works(const CProject& project, std::ostream& out) {
    int blocks = 0, meshes = 0;
    project.walk([&](CEntity& e) {
        const auto works = e.link(works_link);
        if (!works) return;
        ++blocks;
        meshes += static_cast<int>(works->children().size());
        out << "\"" << e.name() << "\": " << rt::int_to_str(static_cast<int64_t>(works->children().size()))
            << " meshes\n";
    });
    out << rt::int_to_str(blocks) << " works blocks, " << rt::int_to_str(meshes) << " meshes\n";
}

template <class Body>
int run(const std::vector<std::string>& args, bool regenerate, std::ostream& out, std::ostream& err, Body&& body) {
    CommandLine line;
    switch (parse_command(works_definition(regenerate), args, line, out, err)) {
        case ParseResult::help_shown: return exit_ok;
        case ParseResult::usage_error: return exit_usage;
        case ParseResult::run: break;
    }
    const std::filesystem::path home = home_option(line);
    // Checked before any host exists, so bad settings fail without loading any plug-in.
    if (!check_cnc_settings(home, err)) return exit_failed;
    try {
        // Declared first in the block, so it is destroyed last, after the host and the console.
        const ScopedHostHome scoped_home(home);
        ConsoleReport console(err);  // outlives the host, which passes the plug-in's lines to it
        Host h({.call_log = false});  // nobody reads the log of a command
        h.application().attach_console(&console);
        tell_plugin_errors(h, err);
        // Any exception thrown here or while loading is caught below and reported as a failure.
        h.open_project(line.positional[0]);
        h.load_plugins(plugin_files(plugin_folder_option(line)));
        // A failed refresh returns before the body runs, so nothing is printed and nothing is
        // saved.
        if (!refresh_project(h, err)) return exit_failed;
        body(h, line);
        h.stop_plugins();
        // Read after stop_plugins, so errors raised while stopping also make the command fail.
        const int status = h.errors().empty() ? exit_ok : exit_failed;
        end_process_if_asked(status);
        // Nothing reads the project after this: its works meshes need not be built on unloading.
        h.project().clear();
        h.unload_plugins();
        return status;
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return exit_failed;
    }
}

}  // namespace

int tarvik_regenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, true, out, err, [&](Host& h, const CommandLine& line) {
        // An absent or empty --out saves over PROJECT itself.
        const std::string target = line.value("--out").empty() ? line.positional[0] : line.value("--out");
        print_works(h.project(), out);
        print_numbering(h.project(), out);
        // The works and numbering are printed before saving, so they appear even if the save
        // throws; the catch in run then turns that into exit_failed.
        h.save_project(target);
        out << "saved " << target << "\n";
    });
}

int tarvik_number(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The body ignores the command line and saves nothing; the refreshed project is discarded.
    return run(args, false, out, err, [&](Host& h, const CommandLine&) { print_numbering(h.project(), out); });
}

}  // namespace host
