/*
 * Locates the executable through the /proc/self/exe link, and the program folder, preferring a
 * non-empty TARVIK_HOME.
 */
#include "platform/runtime/host_paths.h"

#include <cstdlib>
#include <system_error>

namespace rt {

std::filesystem::path host_executable_path() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed read gives an empty path, so the folder is empty too.
    return error ? std::filesystem::path() : path;
}

std::filesystem::path host_program_folder() {
    const char* home = std::getenv("TARVIK_HOME");
    if (home && *home) return std::filesystem::path(home);
    return host_executable_path().parent_path();
}

}  // namespace rt
