#pragma once
// The commands of cnctool beyond --version and --help, one file each. A command gets its
// arguments (without the command name) and returns the exit status.
#include <array>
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
int mirror_command(const CommandArgs& args, std::ostream& out, std::ostream& err);

// The plate size (metres) a program XML file holds, zero when it holds none.
float3 stored_plate_size(const std::string& file);

// "--plate LxWxT" in millimetres, as given and as numbers.
struct PlateOption {
    bool given = false;
    float3 size;
    std::array<std::string, 3> texts;
};
// Takes the option out of args; false (with a message) when the size is not three numbers.
bool take_plate_option(CommandArgs& args, std::ostream& err, PlateOption& plate);

// Takes "--plate LxWxT" out of args and sets the plate variables LPX, LPY, LPZ of the CNC
// calculator; false (with a message) when the size is not three numbers.
bool apply_plate_option(CommandArgs& args, std::ostream& err);
