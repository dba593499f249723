#pragma once
// Where the host finds its plug-ins: every shared library directly in its plug-in folder, which
// is "Plugins" in the host's program folder unless the command line names another.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

std::filesystem::path default_plugin_folder();

// The ".so" files of the folder in name order; a missing folder has none.
std::vector<std::string> plugin_files(const std::filesystem::path& folder);

}  // namespace host
