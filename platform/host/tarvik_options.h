#pragma once
// The command line of one tarvik command: its positional arguments, its options (each
// "--name VALUE"), and "--help" anywhere, which prints the command's own help. An option the
// command does not know is named, not taken for a file.
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace host {

struct CommandDefinition {
    std::string name;                  // "export"
    std::string usage;                 // "tarvik export PROJECT [--out DIR] ..."
    std::string help;                  // what it does, needs and writes; its exit codes
    std::vector<std::string> options;  // "--out", "--key" ...
    std::size_t positional = 1;
};

struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    // The option's value, empty when it was not given.
    std::string value(const std::string& option) const;
};

enum class ParseResult { run, help_shown, usage_error };

// args[0] is the command. The help goes to out; a usage error is told on err with the usage.
ParseResult parse_command(const CommandDefinition& command, const std::vector<std::string>& args, CommandLine& line,
                          std::ostream& out, std::ostream& err);

// The exit codes of every command.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;
inline constexpr int exit_usage = 2;

// The help lines the commands share.
inline constexpr const char* home_help =
    "  --home DIR     the host folder: its Plugins/CNC/ holds the CNC plug-in's settings\n"
    "                 (setup_cnc.ini, Tools.txt, Parameters.txt, ExportSchemes/); default\n"
    "                 TARVIK_HOME, else the folder of tarvik\n";
inline constexpr const char* plugins_help =
    "  --plugins DIR  the folder of the plug-in libraries (*.so); default Plugins beside tarvik\n";
inline constexpr const char* exit_help =
    "Exit status: 0 done; 1 failed (told on standard error); 2 wrong command line.\n";

// --plugins, else "Plugins" beside tarvik (TARVIK_HOME does not move it).
std::filesystem::path plugin_folder_option(const CommandLine& line);
// --home, else TARVIK_HOME, else tarvik's own folder: the host folder whose "Plugins/CNC/" holds
// the CNC plug-in's settings.
std::filesystem::path home_option(const CommandLine& line);
std::filesystem::path cnc_settings_folder(const std::filesystem::path& home);
// False, with the reason on err, when the host folder holds no "Plugins/CNC/setup_cnc.ini".
bool check_cnc_settings(const std::filesystem::path& home, std::ostream& err);

// Makes the host folder the plug-ins' TARVIK_HOME while it lives.
class ScopedHostHome {
public:
    explicit ScopedHostHome(const std::filesystem::path& home);
    ~ScopedHostHome();
    ScopedHostHome(const ScopedHostHome&) = delete;
    ScopedHostHome& operator=(const ScopedHostHome&) = delete;

private:
    std::optional<std::string> _previous;
};

}  // namespace host
