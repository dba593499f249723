#pragma once
// Where the host finds its plug-ins: every shared library directly in its plug-in folder, which
// is "Plugins" beside the host executable unless the command line names another. The host folder
// of the settings (TARVIK_HOME) does not move it.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

std::filesystem::path default_plugin_folder();

// The ".so" files of the folder in name order; a missing folder has none.
std::vector<std::string> plugin_files(const std::filesystem::path& folder);

}  // namespace host
