/*
 * Takes named options out of a command's arguments, name and value together, so that what stays is
 * positional; only the first occurrence of a name is taken.
 */
#include <cstdlib>

#include "commands.h"

bool take_option(CommandArgs& args, const std::string& name, std::string& value) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

bool take_settings_option(CommandArgs& args) {
    std::string settings;
    if (!take_option(args, "--settings", settings)) return false;
    // An empty DIR leaves TARVIK_HOME as it was.
    if (!settings.empty()) ::setenv("TARVIK_HOME", settings.c_str(), 1);
    return true;
}
