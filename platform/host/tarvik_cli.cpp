/*
 * Dispatches on the first argument: the info command is handled here, and each other command goes
 * to its own function, which parses its arguments against a CommandDefinition. Info loads a
 * project file into a project with no host, then renders its header and entity tree with
 * project_info, which calls describe for each top-level entity. Every path returns one of the
 * shared exit codes, and each failure is written to err with the same prefix.
 */
#include "platform/host/tarvik_cli.h"

#include "platform/host/host.h"
#include "platform/host/project_file.h"
#include "platform/host/tarvik_export.h"
#include "platform/host/tarvik_options.h"
#include "platform/host/tarvik_veneer.h"
#include "platform/host/tarvik_works.h"
#include "platform/runtime/float_text.h"

namespace host {

namespace {

// Printed on err when no command is given, and on out for --help or -h.
const char* usage =
    "usage: tarvik COMMAND [ARGS...]   (tarvik COMMAND --help tells more)\n"
    "\n"
    "commands:\n"
    "  info PROJECT                            list the project's entities\n"
    "  export PROJECT [--out DIR] [--key KEY] [--home DIR] [--plugins DIR]\n"
    "                                          export the project's panels to machine files\n"
    "  veneer PROJECT BLOCK SIDE VENEER [--out PROJECT2] [--home DIR] [--plugins DIR]\n"
    "                                          put a catalogue veneer on one edge of a block\n"
    "  regenerate PROJECT [--out PROJECT2] [--home DIR] [--plugins DIR]\n"
    "                                          draw the works of the CNC panels and number them\n"
    "  number PROJECT [--home DIR] [--plugins DIR]\n"
    "                                          list the panels' numbers\n"
    "  gui PROJECT [--home DIR] [--plugins DIR]\n"
    "                                          open the project in the host's window\n"
    "  --help                                  print this text\n";

const CommandDefinition& info_definition() {
    // No options and exactly one positional argument, the project file; the help ends with the
    // shared exit-status text.
    static const CommandDefinition command{
        "info", "tarvik info PROJECT",
        std::string("Lists the project's texts and its entities, one line each (kind, name, uid, size in\n"
                    "millimetres, property names), members indented. Needs no settings and no plug-ins and\n"
                    "writes nothing.\n\n") +
            exit_help,
        {}, 1};
    return command;
}

// Sizes are held in metres and shown in millimetres, so 0.6 prints as the text of 600; the format
// settings are built once and reused.
std::string millimetres(double metres) {
    static const rt::FormatSettings dot;
    return rt::float_to_str(metres * 1000, dot);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void describe(const CEntity& e, int depth, std::string& out) {
    const EntityState& s = e.state();
    // Two spaces per level, so a child of a top-level entity is indented by two and its own
    // children by four.
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    out += kind_name(s.kind) + " " + quoted(s.name) + " " + e.uid_text();
    // Parts always show a size; a block shows one only when some dimension is nonzero, so an
    // all-zero block prints no size at all.
    if (s.kind == EntityKind::part ||
        (s.kind == EntityKind::block && !(s.size.x == 0 && s.size.y == 0 && s.size.z == 0)))
        out += " " + millimetres(s.size.x) + " x " + millimetres(s.size.y) + " x " + millimetres(s.size.z) + " mm";
    if (s.kind == EntityKind::mesh)
        out += " " + rt::int_to_str(static_cast<int64_t>(s.mesh.vertices.size())) + " vertices";
    if (s.mirrored) out += " mirrored";
    if (!s.properties.empty()) {
        out += ", properties:";
        for (const auto& [key, value] : s.properties) out += " " + key.text();
    }
    out += "\n";
    for (const auto& child : e.children()) describe(*child, depth + 1, out);
}

int info(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    switch (parse_command(info_definition(), args, line, out, err)) {
        case ParseResult::help_shown: return exit_ok;
        case ParseResult::usage_error: return exit_usage;
        case ParseResult::run: break;
    }
    // A load failure arrives as an Exception and ends the command with exit_failed before anything
    // is printed on out.
    auto project = make_object<CProject>(nullptr);
    try {
        load_project_file(*project, line.positional[0]);
    } catch (const Exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return exit_failed;
    }
    out << project_info(*project);
    return exit_ok;
}

}  // namespace

std::string project_info(const CProject& project) {
    const ProjectInfo& p = project.info();
    int count = 0;
    // The total is each entity that walk visits, while the listing below starts from the top-level
    // entities and recurses through their children.
    project.walk([&](CEntity&) { ++count; });
    std::string out = "project " + quoted(p.file_name) + "\n";
    if (!p.tag.empty()) out += "tag: " + p.tag + "\n";
    if (!p.customer.empty()) out += "customer: " + p.customer + "\n";
    if (!p.designer.empty()) out += "designer: " + p.designer + "\n";
    if (!p.comment.empty()) out += "comment: " + p.comment + "\n";
    out += "entities: " + rt::int_to_str(count) +
           ", selected: " + rt::int_to_str(static_cast<int64_t>(project.selection().entities().size())) + "\n";
    for (const auto& e : project.entities()) describe(*e, 0, out);
    return out;
}

int run_tarvik(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage;
        return exit_usage;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << usage;
        return exit_ok;
    }
    // Commands are matched exactly; any other first word, including an option other than --help or
    // -h, reaches the unknown-command message with exit_usage.
    if (command == "info") return info(args, out, err);
    if (command == "veneer") return tarvik_veneer(args, out, err);
    if (command == "regenerate") return tarvik_regenerate(args, out, err);
    if (command == "number") return tarvik_number(args, out, err);
    if (command == "export") return tarvik_export(args, out, err);
    err << "tarvik: unknown command " << quoted(command) << " (see tarvik --help)\n";
    return exit_usage;
}

}  // namespace host
