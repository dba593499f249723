#pragma once
// The host's program folder and the plug-in's folders below it, and the placeholders that
// stored folder settings use for them ("%program_CNC%\Tools\"). Paths are kept as
// Windows-style texts, as the settings store them; to_file_path turns one into a path of
// this file system where a file is opened.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view program_CNC_placeholder = "%program_CNC%\\";
inline constexpr std::string_view plugins_placeholder = "%plugins%\\";

// Each with a trailing backslash; empty until the settings are first loaded.
const std::string& host_folder();
const std::string& program_CNC_folder();  // host_folder + "Plugins\CNC\"
const std::string& plugins_folder();      // host_folder + "Plugins\"

// Sets the three folders from the host's program folder (rt::host_program_folder).
void set_program_folders();
void clear_program_folders();

std::string expand_program_path(std::string_view path);
std::string collapse_program_path(std::string_view path);
std::string expand_plugins_path(std::string_view path);
std::string collapse_plugins_path(std::string_view path);

// Every pair of backslashes becomes one (left to right, so three become two), except the two
// that open a network path ("\\server\share").
std::string reduce_backslash_pairs(std::string_view path);

// The stored Windows-style path as a path of this file system ("\" becomes "/").
std::filesystem::path to_file_path(std::string_view stored_path);

// True when the file system refuses the path outright: too long as a whole or in one of its
// names. Such a path can name no file, and the library's calls on it fail or throw.
bool too_long_for_file_system(const std::filesystem::path& path);

// Below 0x20, or 0x7F.
bool is_control_character(char c);
// The first control character of a path or name, if any. No file system
// of the machines takes one in a name, and a NUL cuts the path where the system reads it: what
// is written goes elsewhere than the text says.
std::optional<char> control_character_in(std::string_view path);
// The path with each control character shown as its code in angle brackets ("<0x00>"), for a
// message: the character itself would cut or garble the line it is shown in.
std::string shown_with_control_characters(std::string_view path);
