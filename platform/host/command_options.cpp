/*
 * Walks a tarvik command's arguments once, left to right, storing each named option's next
 * argument in its string and passing every other argument to positional.
 */
#include "platform/host/command_options.h"

namespace host {

bool read_command_options(const std::vector<std::string>& args, const std::map<std::string, std::string*>& options,
                          std::vector<std::string>& positional, std::string& problem) {
    for (size_t i = 1; i < args.size(); ++i) {
        // A repeated option keeps its last value, and the argument after an option is taken as its
        // value even when it is itself an option name.
        const auto option = options.find(args[i]);
        if (option == options.end()) {
            positional.push_back(args[i]);
        } else if (++i < args.size() && !args[i].empty()) {
            *option->second = args[i];
        } else {
            problem = option->first + " needs a value";
            return false;
        }
    }
    return true;
}

}  // namespace host
