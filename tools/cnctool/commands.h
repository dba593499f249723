#pragma once
// The commands of cnctool beyond --version and --help, one file each. A command gets its
// arguments (without the command name) and returns the exit status.
#include <iosfwd>
#include <string>
#include <vector>

#include "base/vector_types.h"

using CommandArgs = std::vector<std::string>;

int calc_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int script_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int xml_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int read_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int export_command(const CommandArgs& args, std::ostream& out, std::ostream& err);

// The plate size (metres) a program XML file holds, zero when it holds none.
float3 stored_plate_size(const std::string& file);

// Takes "--plate LxWxT" (millimetres) out of args into size; false (with a message) when the
// size is not three numbers. size stays as it is when the option is absent.
bool take_plate_option(CommandArgs& args, std::ostream& err, float3& size);

// Takes "--plate LxWxT" out of args and sets the plate variables LPX, LPY, LPZ of the CNC
// calculator; false (with a message) when the size is not three numbers.
bool apply_plate_option(CommandArgs& args, std::ostream& err);
