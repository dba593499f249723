#pragma once
// File and folder names built from the settings (Windows-style paths kept as stored text).
#include <string>
#include <string_view>

// The file that holds a panel's reverse side: "C:\out\p.cnc" -> "C:\out\p_R.cnc"; a name
// without an extension gets "_R" at its end. "\", "/" and a drive colon end the folder part.
std::string reverse_file_name(std::string_view file_name);

// Every run of backslashes becomes one. Meant for local folder paths joined from settings: a
// leading "\\" of a network path becomes "\" too.
std::string collapse_double_backslashes(std::string_view text);
