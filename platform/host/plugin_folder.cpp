/*
 * Finds plug-in libraries: by default the "Plugins" folder beside the executable, and each regular
 * ".so" file directly in it, sorted by path.
 */
#include "platform/host/plugin_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/runtime/host_paths.h"

namespace host {

std::filesystem::path default_plugin_folder() { return rt::host_executable_path().parent_path() / "Plugins"; }

std::vector<std::string> plugin_files(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder, or entry, from throwing; they
    // give fewer files instead.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".so") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace host
