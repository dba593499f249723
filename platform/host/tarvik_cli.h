#pragma once
// The tarvik command line over the stand-in host:
//   tarvik info PROJECT                          lists the project's entities
//   tarvik export PROJECT [--out DIR] [--key KEY] exports the project's panels (tarvik_export.h)
//   tarvik veneer PROJECT BLOCK SIDE VENEER ...   puts a veneer on a block edge (tarvik_veneer.h)
//   tarvik regenerate PROJECT ..., number PROJECT  draw and number the CNC panels (tarvik_works.h)
// (tarvik gui, the host's window, is the window library's: platform/host/gui/tarvik_gui.h)
// Each command takes --help and names an option it does not know (tarvik_options.h).
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/project.h"

namespace host {

// The entity tree of the project, one line per entity, members indented.
std::string project_info(const CProject& project);

// Runs one command; the process exit code (0 success, 1 failure, 2 wrong usage).
int run_tarvik(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
