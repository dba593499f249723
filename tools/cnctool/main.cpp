// cnctool: exercises the libraries from the command line. Each command lives in its own
// function; later commands (calc, xml, export ...) register in the table below.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

int print_help(std::ostream& out) {
    out << "usage: cnctool COMMAND [ARGS...]\n"
           "\n"
           "commands:\n"
           "  --version      print the version\n"
           "  --help         print this text\n";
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
    std::cerr << "cnctool: unknown command \"" << cmd << "\" (see cnctool --help)\n";
    return 2;
}
