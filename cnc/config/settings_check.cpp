/*
 * Collects what is wrong with the settings folder into one list for the user. The settings file's
 * own problems sit in a function-local static vector: load_config replaces it through
 * set_config_file_problems, and config_file_problems reads it. settings_problems copies that list,
 * then checks the tool and parameter files as they stand at the moment of the call and adds the
 * lines their tables skipped. blocks_export tells whether any entry of such a list stops an
 * export.
 */
#include "cnc/config/settings_check.h"

#include <algorithm>
#include <filesystem>

#include "cnc/config/parameters.h"
#include "cnc/config/program_folders.h"
#include "cnc/config/tools.h"

namespace {

// The static is built on first use, so the getter and the setter share one list even before the
// first load; it is empty until something sets it.
std::vector<TSettingsProblem>& file_problems() {
    static std::vector<TSettingsProblem> problems;
    return problems;
}

// Lines a table skipped are told in the order it gave them and never block an export.
void add_lines(std::vector<TSettingsProblem>& problems, const std::vector<std::string>& messages) {
    for (const std::string& text : messages) problems.push_back({text, false});
}

}  // namespace

const std::vector<TSettingsProblem>& config_file_problems() { return file_problems(); }

void set_config_file_problems(std::vector<TSettingsProblem> problems) { file_problems() = std::move(problems); }

// The order is fixed: the settings file, the tool file, the tool table's messages, the parameter
// file, then the parameter table's messages. The error_code overload of is_regular_file does not
// throw; on an error it returns false, so an unreadable path is reported as a missing file.
std::vector<TSettingsProblem> settings_problems() {
    std::vector<TSettingsProblem> problems = config_file_problems();
    std::error_code error;
    const std::filesystem::path tools_file = CTools::path();
    // A path too long to hold has been told with its setting.
    if (!std::filesystem::is_regular_file(tools_file, error) && !too_long_for_file_system(tools_file))
        problems.push_back({"Tool table not found - " + tools_file.string() +
                                ": works would lose their tools and drillings their diameters",
                            true});
    add_lines(problems, tools().load_messages());
    const std::filesystem::path parameters_file = CParameters::path();
    // A missing parameter table is told but does not block, unlike a missing tool table.
    if (!std::filesystem::is_regular_file(parameters_file, error) && !too_long_for_file_system(parameters_file))
        problems.push_back({"Parameter table not found - " + parameters_file.string() +
                                ": formulas see the built-in parameters only",
                            false});
    add_lines(problems, global_parameters().load_messages());
    return problems;
}

// An empty list gives false.
bool blocks_export(const std::vector<TSettingsProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const TSettingsProblem& p) { return p.blocks_export; });
}
