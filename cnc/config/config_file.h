#pragma once
// How the settings lie in "setup_cnc.ini": sections, keys, the defaults of a missing key and
// of a missing file, and what loading and saving do to a value on its way.
#include <string>
#include <vector>

#include "cnc/config/config_values.h"
#include "cnc/config/settings_check.h"
#include "platform/runtime/ini_document.h"

inline constexpr const char* config_file_name = "setup_cnc.ini";

// Every stored setting from the file, with the key-missing defaults; legacy tags mapped and
// folders expanded. Settings that are never stored are left alone.
void read_config_file(const rt::IniDocument& ini, ConfigValues& values);
// The stored settings of `from` into `to`; settings that are never stored are left alone.
void copy_stored_settings(const ConfigValues& from, ConfigValues& to);
// The values without a settings file, folders expanded.
void set_no_file_config(ConfigValues& values);
// Every stored setting into the document, in the file's order; the old key "outlineToolId"
// is removed.
void write_config_file(const ConfigValues& values, rt::IniDocument& ini);

// What the file holds that the settings cannot use, each with the file (as named) and its line:
// no section "Config" blocks an export, since every setting would take its default, and so does
// a control character in a setting that names folders or files or makes their names; lines that
// are no settings and numbers that are none are told.
std::vector<TSettingsProblem> check_config_file(const rt::IniDocument& ini, const std::string& file);

// The folder and file settings, as loaded into `values`, that name a path the file system
// cannot hold; each blocks an export. A file setting is not told again when its folder is.
std::vector<TSettingsProblem> check_config_paths(const ConfigValues& values, const rt::IniDocument& ini,
                                                 const std::string& file);
