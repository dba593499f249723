#pragma once
// tarvik regenerate PROJECT [--out PROJECT2] [--plugins DIR]
// tarvik number PROJECT [--plugins DIR]
// Load the plug-ins, select the project's top-level entities and click the CNC plug-in's
// "Refresh selected" button, which draws the works of every CNC panel into the project and
// numbers the panels. regenerate lists the works blocks and saves the project (in place unless
// --out names another file); number lists the numbered entities in number order. The CNC
// plug-in reads its settings from Plugins/CNC/setup_cnc.ini below the host's program folder
// (TARVIK_HOME), and wants the veneer plug-in loaded beside it.
#include <ostream>
#include <string>
#include <vector>

namespace host {

// The process exit code: 0 success, 1 failure, 2 wrong usage.
int tarvik_regenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int tarvik_number(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
