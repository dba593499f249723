// tarvik: the stand-in host's command line. Only `gui` and the picture export load Qt, from the
// window library beside the program.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/huge_pages.h"
#include "platform/host/process_end.h"
#include "platform/host/tarvik_cli.h"
#include "platform/host/window_library.h"

int main(int argc, char** argv) {
    host::back_heap_with_huge_pages();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "gui") return host::run_window_command(args, std::cout, std::cerr);
    host::set_picture_toolkit_maker([] { return std::make_unique<host::WindowToolkit>(); });
    host::end_process_after_command();
    return host::run_tarvik(args, std::cout, std::cerr);
}
