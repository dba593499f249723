/*
 * Parses one command's arguments against its CommandDefinition and resolves the folders the
 * commands share. CommandLine::value returns empty text for an absent option, so callers treat an
 * empty value and no option alike. ScopedHostHome sets TARVIK_HOME for its lifetime and, when
 * destroyed, restores the earlier value or removes the variable.
 */
#include "platform/host/tarvik_options.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host/plugin_folder.h"
#include "platform/runtime/host_paths.h"

namespace host {

std::string CommandLine::value(const std::string& option) const {
    const auto found = options.find(option);
    return found == options.end() ? std::string() : found->second;
}

ParseResult parse_command(const CommandDefinition& command, const std::vector<std::string>& args, CommandLine& line,
                          std::ostream& out, std::ostream& err) {
    const auto usage_error = [&](const std::string& problem) {
        if (!problem.empty()) err << "tarvik " << command.name << ": " << problem << "\n";
        err << "usage: " << command.usage << "\n";
        return ParseResult::usage_error;
    };
    // Help anywhere after the command wins over every other check, so an unknown option next to
    // --help still prints help; args must hold at least the command word.
    if (std::find(args.begin() + 1, args.end(), "--help") != args.end() ||
        std::find(args.begin() + 1, args.end(), "-h") != args.end()) {
        out << "usage: " << command.usage << "\n\n" << command.help;
        return ParseResult::help_shown;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or any word not starting with "-" is positional.
        if (arg.size() < 2 || arg[0] != '-') {
            line.positional.push_back(arg);
            continue;
        }
        if (std::find(command.options.begin(), command.options.end(), arg) == command.options.end())
            return usage_error("unknown option " + arg);
        // The next word is taken as the value even when it starts with "-"; a repeated option
        // keeps its last value.
        if (i + 1 >= args.size() || args[i + 1].empty()) return usage_error(arg + " needs a value");
        line.options[arg] = args[++i];
    }
    // The count must match exactly; a wrong count prints only the usage, since the problem text is
    // empty.
    if (line.positional.size() != command.positional) return usage_error("");
    return ParseResult::run;
}

std::filesystem::path plugin_folder_option(const CommandLine& line) {
    const std::string given = line.value("--plugins");
    return given.empty() ? default_plugin_folder() : std::filesystem::path(given);
}

std::filesystem::path home_option(const CommandLine& line) {
    const std::string given = line.value("--home");
    return given.empty() ? rt::host_program_folder() : std::filesystem::path(given);
}

std::filesystem::path cnc_settings_folder(const std::filesystem::path& home) { return home / "Plugins" / "CNC"; }

bool check_cnc_settings(const std::filesystem::path& home, std::ostream& err) {
    std::error_code error;
    if (std::filesystem::is_regular_file(cnc_settings_folder(home) / "setup_cnc.ini", error)) return true;
    err << "tarvik: no CNC settings in " << cnc_settings_folder(home).string()
        << " (name the host folder with --home or TARVIK_HOME)\n";
    return false;
}

ScopedHostHome::ScopedHostHome(const std::filesystem::path& home) {
    // The earlier value is kept before overwriting so that the destructor can put it back.
    if (const char* previous = std::getenv("TARVIK_HOME")) _previous = previous;
    ::setenv("TARVIK_HOME", home.c_str(), 1);
}

ScopedHostHome::~ScopedHostHome() {
    if (_previous)
        ::setenv("TARVIK_HOME", _previous->c_str(), 1);
    else
        ::unsetenv("TARVIK_HOME");
}

}  // namespace host
