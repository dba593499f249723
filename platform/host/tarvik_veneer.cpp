/*
 * Runs the veneer command: it checks that SIDE and the veneer id parse, opens the project, finds
 * the block, loads the plug-ins and asks the first one offering the veneer service to put the
 * veneer on that edge. It then prints the block's four edges and edge order through the same
 * service and saves the project to --out or over the input. Any plug-in error the host caught
 * turns the exit code into 1 even when every step succeeded.
 */
#include "platform/host/tarvik_veneer.h"

#include <optional>

#include "base/veneer_interfaces.h"
#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"
#include "platform/host/tarvik_click.h"
#include "platform/host/tarvik_options.h"

namespace host {

namespace {

// Indexed by TVeneerSide value: parse_side and print_edges convert between the two by position, so
// this order must follow the enum's.
const char* const side_names[] = {"left", "right", "top", "bottom"};

const CommandDefinition& definition() {
    static const CommandDefinition command{
        "veneer",
        "tarvik veneer PROJECT BLOCK SIDE VENEER [--out PROJECT2] [--home DIR] [--plugins DIR]",
        std::string("Loads the plug-ins and puts the catalogue veneer VENEER (its id, {XXXXXXXX-XXXX-XXXX-XXXX-\n"
                    "XXXXXXXXXXXX}) on one edge of the block BLOCK (its uid or its name) through the veneer\n"
                    "plug-in's service; SIDE is left, right, top or bottom. The catalogue is the veneer\n"
                    "plug-in's file beside it (libbandedit.ini). Prints the block's edges, then saves the\n"
                    "project: to PROJECT2, or in place, replaced whole so that a full disk or a kill leaves the\n"
                    "old file as it was. The CNC plug-in, when loaded, redraws the block's works with its\n"
                    "settings.\n\n"
                    "  --out PROJECT2 where to save the project (default: PROJECT itself)\n") +
            home_help + plugins_help + "\n" + exit_help,
        {"--out", "--home", "--plugins"},
        4};
    return command;
}

struct VeneerArgs {
    TVeneerSide side = vs_left;
    GUID veneer;
};

std::optional<TVeneerSide> parse_side(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == side_names[i]) return static_cast<TVeneerSide>(i);
    return std::nullopt;
}

// False, with the reason on err, when the side or the veneer id is not one.
bool parse_values(const CommandLine& line, VeneerArgs& a, std::ostream& err) {
    // Both are parsed up front, but only the first failure is told, the side before the veneer,
    // followed by the usage line.
    const auto side = parse_side(line.positional[2]);
    const auto veneer = try_parse_guid(line.positional[3]);
    if (!side)
        err << "tarvik veneer: the side is left, right, top or bottom, not \"" << line.positional[2] << "\"\n";
    else if (!veneer)
        err << "tarvik veneer: the veneer is a catalogue id {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, not \""
            << line.positional[3] << "\"\n";
    else {
        a.side = *side;
        a.veneer = *veneer;
        return true;
    }
    err << "usage: " << definition().usage << "\n";
    return false;
}

CEntity* find_block(CProject& project, const std::string& text) {
    // Text that parses as a GUID is looked up as a uid only, with no fall back to the name.
    if (try_parse_guid(text)) return project.find(text);
    return project.find_by_name(text);
}

// The first loaded plug-in, in the host's order, whose instance answers INPlugin_bandedit; an
// empty pointer when none does.
ComPtr<INPlugin_bandedit> veneer_service(const Host& h) {
    for (const auto& entry : h.plugins())
        if (auto service = query<INPlugin_bandedit>(entry.instance)) return service;
    return {};
}

std::string veneer_text(INPlugin_bandedit& service, bool veneered, const GUID& id) {
    if (!veneered) return "-";
    TVeneer v;
    // A side that reports a veneer whose id is the placeholder or is missing from the catalogue
    // prints the id with a note instead of a name.
    if (id == placeholder_id || !service.get_item(id, v)) return guid_to_string(id) + " (not in the catalogue)";
    return guid_to_string(id) + " \"" + v.name + "\"";
}

void print_edges(INPlugin_bandedit& service, const CEntity& entity, INBlock* block, std::ostream& out) {
    out << "\"" << entity.name() << "\" " << entity.uid_text() << "\n";
    for (int i = 0; i < 4; ++i) {
        GUID id;
        const bool veneered = service.get_veneer(block, static_cast<TVeneerSide>(i), id);
        out << "  " << side_names[i] << ": " << veneer_text(service, veneered, id) << "\n";
    }
    std::string order;
    // Names are joined by single spaces, so left then top gives "left top"; an empty order prints
    // "-".
    for (TVeneerSide side : service.get_order(block)) order += std::string(order.empty() ? "" : " ") + side_names[side];
    out << "  order: " << (order.empty() ? "-" : order) << "\n";
}

}  // namespace

int tarvik_veneer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    switch (parse_command(definition(), args, line, out, err)) {
        case ParseResult::help_shown: return exit_ok;
        case ParseResult::usage_error: return exit_usage;
        case ParseResult::run: break;
    }
    VeneerArgs a;
    if (!parse_values(line, a, err)) return exit_usage;
    const std::string& project = line.positional[0];
    const std::string& block_name = line.positional[1];
    const std::string target = line.value("--out").empty() ? project : line.value("--out");
    const std::filesystem::path plugins = plugin_folder_option(line);
    try {
        // TARVIK_HOME is set for the whole try block, so the plug-ins loaded below see it, and it
        // is restored on every return or exception.
        const ScopedHostHome scoped_home(home_option(line));
        ConsoleReport console(err);  // outlives the host, which passes the plug-in's lines to it
        Host h({.call_log = false});  // nobody reads the log of a command
        h.application().attach_console(&console);
        tell_plugin_errors(h, err);
        h.open_project(project);
        CEntity* entity = find_block(h.project(), block_name);
        ComPtr<INBlock> block = query<INBlock>(entity);
        // The block is looked up before the plug-ins load, so an unknown name or a non-block
        // entity fails without loading them.
        if (!block) {
            err << "tarvik: no block \"" << block_name << "\" in " << project << "\n";
            return exit_failed;
        }
        h.load_plugins(plugin_files(plugins));
        auto service = veneer_service(h);
        if (!service) {
            err << "tarvik: no plug-in in " << plugins.string() << " offers the veneer service\n";
            return exit_failed;
        }
        TVeneer veneer;
        // The id is checked against the catalogue before anything changes, so an unknown veneer
        // leaves the project unsaved.
        if (!service->get_item(a.veneer, veneer)) {
            err << "tarvik: the veneer " << guid_to_string(a.veneer) << " is not in the catalogue\n";
            return exit_failed;
        }
        service->set_veneer(block.get(), a.side, a.veneer);
        print_edges(*service, *entity, block.get(), out);
        // A save that throws reaches the catch below and exits 1, with the edges already printed.
        h.save_project(target);
        out << "saved " << target << "\n";
        // The service, which a plug-in instance provides, and the block reference are dropped
        // before unload_plugins, so this function holds neither while the plug-ins go away.
        service = nullptr;
        block = nullptr;
        h.unload_plugins();
        return h.errors().empty() ? exit_ok : exit_failed;
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return exit_failed;
    }
}

}  // namespace host
