// cnctool: exercises the libraries from the command line. Each command lives in its own
// function; later commands (calc, xml, export ...) register in the table below.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const CommandArgs& args, std::ostream& out, std::ostream& err);
    const char* help;
};

const Command kCommands[] = {
    {"calc", calc_command, "calc [--plate LxWxT] [--float] FORMULA...   evaluate formulas"},
    {"script", script_command, "script [--plate LxWxT] FILE|-               run a script, print the variables"},
    {"xml", xml_command, "xml FILE                                     read a program XML, write it back"},
    {"read", read_command, "read PROJECT PART                            print the program stored in a part"},
    {"export", export_command,
     "export --key KEY [--plate LxWxT] [--settings DIR] PROGRAM.xml\n"
     "                                               print what an exporter writes (main, then reverse side)"},
    {"show", show_command,
     "show [--plate LxWxT] [--settings DIR] PROGRAM.xml\n"
     "                                               print the program tree with evaluated values"},
    {"mirror", mirror_command, "mirror --vertical|--horizontal PROGRAM.xml   print the whole program mirrored"},
};

int print_help(std::ostream& out) {
    out << "usage: cnctool COMMAND [ARGS...]\n"
           "\n"
           "commands:\n"
           "  --version      print the version\n"
           "  --help         print this text\n";
    for (const Command& c : kCommands) out << "  " << c.help << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
        if (cmd == c.name) return c.run(CommandArgs(args.begin() + 1, args.end()), std::cout, std::cerr);
    std::cerr << "cnctool: unknown command \"" << cmd << "\" (see cnctool --help)\n";
    return 2;
}
