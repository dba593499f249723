#pragma once
// Folder and file names of an export, joined from the settings without inserting separators:
// a folder setting ends with a path separator, a file base is followed by "." and the key.
// Names are Windows-style texts, as the settings keep them.
#include <functional>
#include <string>
#include <string_view>

// A tag value made safe as part of a file or folder name: "/", "\" and control characters
// become "_", and so does each dot of "..", so a value never adds a folder level or climbs out
// of the export folder. The templates' own separators are not values and stay.
std::string file_name_value(std::string value);

// The most numbers tried for a free file name.
inline constexpr int largest_file_number = 99999;

// base + "." + key; with numbering, when that file exists, base + n + "." + key for the first
// n = 1, 2, 3 ... whose file does not exist. `exists` tells whether a file name is taken. Raises
// Exception when every number up to largest_file_number is taken.
std::string numbered_file_name(const std::string& base, std::string_view key, bool numbering,
                               const std::function<bool(const std::string&)>& exists);

// The name after the last "\", "/" or drive colon.
std::string name_without_folder(std::string_view file_name);

// The folders and file that the settings' templates and the tag values made, joined after the
// export folder, must stay below it: tag values are safe one by one, but two side by side can
// make ".." ("[Tag][Customer]" with "." and "."). Raises Exception naming the path and the reason
// when the folder or the path holds a control character (a NUL would cut the path where the
// system reads it, after the check), a name of it is made of dots (and blanks), names a drive
// ("C:"), or the whole is an absolute path.
void check_below_export_folder(std::string_view export_folder, std::string_view relative);

// Creates the folder and its missing parents; rt::EFileError whose message is the system's
// reason when it cannot be made (the caller names the folder). Returns whether the folder was
// made here (false where it was there already or is the empty name, the current folder).
bool create_export_folder(const std::string& folder);

// Most file systems take names (each folder and the file) of at most 255 bytes.
inline constexpr std::size_t max_name_bytes = 255;

// The folder and file names that templates and part data make are for the machine, which reads
// them in the system code page, and must fit the file system.
struct MachineName {
    std::string text;
    bool outside_code_page = false;  // characters the code page lacks became "_"
    bool shortened = false;          // a name was cut to fit
};
// The names of a relative path (separated by "" or "/") made fit: characters the system code
// page lacks become "_" ("?", what the page would make of them, no file system takes), and a
// name longer than max_name_bytes is cut at a character boundary; the last one leaves `reserve`
// bytes for what follows it (a number, "_R", the extension).
MachineName machine_name(std::string_view relative, std::size_t reserve);
