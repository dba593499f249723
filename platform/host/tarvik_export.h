#pragma once
// tarvik export PROJECT [--out DIR] [--key KEY] [--home DIR] [--plugins DIR]
// Loads the plug-ins, selects the project's top-level entities and clicks the CNC plug-in's
// "Export selected". The plug-in's message lines reach standard error as they come; standard
// output lists the files the export wrote and ends with its counts, which decide the exit
// status. The settings are those of the host folder; --key (the exporter) and --out (the folder
// of the machine files and the report) change them for this run only: the plug-in reads a copy
// of the settings, and the host folder is left as it was.
#include <ostream>
#include <string>
#include <vector>

namespace host {

// The process exit code: 0 success, 1 failure (a panel failed, nothing written, ...), 2 wrong
// usage.
int tarvik_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
