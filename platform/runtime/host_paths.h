#pragma once
// Where the running host program lives. The program folder is that of the host
// executable unless TARVIK_HOME names another (tests, installed layouts).
#include <filesystem>

namespace rt {

std::filesystem::path host_executable_path();
std::filesystem::path host_program_folder();

}  // namespace rt
