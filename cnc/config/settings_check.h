#pragma once
// What is wrong with the settings folder, for the user: "setup_cnc.ini" as it was last loaded,
// the tool table and the parameter table. Each problem names its file and, where it has one,
// the line. An export stops before it writes anything when a problem blocks it: without its
// settings or its tools it would write files where nobody looks, or drop works.
#include <string>
#include <vector>

struct TSettingsProblem {
    std::string text;
    bool blocks_export = false;
};

// Set by load_config: a missing file, a file without the section "Config" (every setting would
// take its default), lines that are no settings, numbers that are none.
const std::vector<TSettingsProblem>& config_file_problems();
void set_config_file_problems(std::vector<TSettingsProblem> problems);

// The settings file's problems, then a missing tool table, the lines the tool and parameter
// tables skipped, and a missing parameter table.
std::vector<TSettingsProblem> settings_problems();
bool blocks_export(const std::vector<TSettingsProblem>& problems);
