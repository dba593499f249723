#pragma once
// Where this module (the plug-in library, or the program it is linked into) was loaded from.
#include <filesystem>

// Empty when the loader cannot tell.
std::filesystem::path module_file_name();
