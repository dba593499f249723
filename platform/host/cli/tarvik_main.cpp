// tarvik: the stand-in host's command line.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/gui/qt_application.h"
#include "platform/host/gui/tarvik_gui.h"
#include "platform/host/tarvik_cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool gui = !args.empty() && args[0] == "gui";
    const auto application = host::make_application(argv[0], gui);
    if (gui) return host::tarvik_gui(args, std::cout, std::cerr);
    return host::run_tarvik(args, std::cout, std::cerr);
}
