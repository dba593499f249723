#pragma once
// tarvik gui PROJECT [--home DIR] [--plugins DIR]
// Opens the project in the host's window with the plug-ins loaded; --home names the host folder
// (the one holding "Plugins/CNC"), --plugins the folder of the plug-in libraries. Runs until the
// window closes. Needs a display.
#include <ostream>
#include <string>
#include <vector>

namespace host {

// The process exit code: 0 success, 1 failure, 2 wrong usage.
int tarvik_gui(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
