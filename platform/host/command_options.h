#pragma once
// The arguments of one tarvik command: options that take a value ("--home DIR") and the
// positional arguments, in order.
#include <map>
#include <string>
#include <vector>

namespace host {

// Reads args from index 1 (0 is the command): an argument named in options stores the next one
// into its string; every other argument is positional. False, with problem saying which, when an
// option has no value or an empty one.
bool read_command_options(const std::vector<std::string>& args, const std::map<std::string, std::string*>& options,
                          std::vector<std::string>& positional, std::string& problem);

}  // namespace host
