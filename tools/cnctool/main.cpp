// cnctool: exercises the libraries from the command line. Each command lives in its own
// function; later commands (calc, xml, export ...) register in the table below.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace {

// One row of the command table: the name compared with the first argument, the function run with
// the remaining arguments, the help line shown by both the general help and the command's own
// --help, and the options run_command lets through before the run.
struct Command {
    const char* name;
    int (*run)(const CommandArgs& args, std::ostream& out, std::ostream& err);
    const char* help;
    std::vector<std::string> value_options;  // each followed by its value
    // Options that stand alone; any other argument that looks like an option and is in neither
    // list is refused with status 2.
    std::vector<std::string> flags;
};

// print_help lists the commands in this order, and main runs the first row whose name matches.
const Command kCommands[] = {
    {"calc", calc_command, "calc [--plate LxWxT] [--float] FORMULA...   evaluate formulas", {"--plate"}, {"--float"}},
    {"script", script_command, "script [--plate LxWxT] FILE|-               run a script, print the variables",
     {"--plate"}, {}},
    {"xml", xml_command, "xml FILE                                     read a program XML, write it back", {}, {}},
    {"read", read_command, "read PROJECT PART                            print the program stored in a part", {}, {}},
    {"export", export_command,
     "export --key KEY [--plate LxWxT] [--settings DIR] PROGRAM.xml\n"
     "                                               print what an exporter writes (main, then reverse side)",
     {"--key", "--plate", "--settings"}, {}},
    {"show", show_command,
     "show [--plate LxWxT] [--settings DIR] PROGRAM.xml\n"
     "                                               print the program tree with evaluated values",
     {"--plate", "--settings"}, {}},
    {"mirror", mirror_command, "mirror --vertical|--horizontal PROGRAM.xml   print the whole program mirrored", {},
     {"--vertical", "--horizontal"}},
};

bool is_one_of(const std::string& arg, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), arg) != names.end();
}

// "--name" with a letter after the dashes: "--3" stays a formula.
bool looks_like_option(const std::string& arg) {
    // The cast to unsigned char keeps bytes above 127 from reaching isalpha as negative values.
    return arg.size() > 2 && arg[0] == '-' && arg[1] == '-' && std::isalpha(static_cast<unsigned char>(arg[2]));
}

// The command's own help for "--help" anywhere after it (0), an option it does not know named
// (2), else the command's run.
int run_command(const Command& c, const CommandArgs& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Arguments are checked left to right, so "calc --bogus --help" stops at the unknown
        // option with status 2 while "calc --help --bogus" prints the help.
        if (args[i] == "--help") {
            std::cout << "usage: cnctool " << c.help << "\n";
            return 0;
        }
        // The word after a value option is skipped as its value, so "calc --plate --help" takes
        // "--help" as the plate size rather than printing help.
        if (is_one_of(args[i], c.value_options))
            ++i;
        else if (looks_like_option(args[i]) && !is_one_of(args[i], c.flags)) {
            std::cerr << "cnctool " << c.name << ": unknown option " << args[i] << "\nusage: cnctool " << c.help
                      << "\n";
            return 2;
        }
    }
    // The command gets the arguments unchanged and takes its own options out itself.
    return c.run(args, std::cout, std::cerr);
}

int print_help(std::ostream& out) {
    out << "usage: cnctool COMMAND [ARGS...]\n"
           "\n"
           "commands:\n"
           "  --version      print the version\n"
           "  --help         print this text (cnctool COMMAND --help: the command's own)\n";
    for (const Command& c : kCommands) out << "  " << c.help << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // No command at all prints the help to the error stream with status 2, unlike --help, which
    // prints to standard output with status 0.
    if (args.empty()) {
        print_help(std::cerr);
        return 2;
    }
    const std::string& cmd = args[0];
    if (cmd == "--version") {
        std::cout << "cnctool " << MP_VERSION << "\n";
        return 0;
    }
    if (cmd == "--help" || cmd == "-h") return print_help(std::cout);
    for (const Command& c : kCommands)
        if (cmd == c.name) return run_command(c, CommandArgs(args.begin() + 1, args.end()));
    std::cerr << "cnctool: unknown command \"" << cmd << "\" (see cnctool --help)\n";
    return 2;
}
