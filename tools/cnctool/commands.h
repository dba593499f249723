#pragma once
// The commands of cnctool beyond --version and --help, one file each. A command gets its
// arguments (without the command name) and returns the exit status.
#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/vector_types.h"
#include "cnc/model/program_interfaces.h"
#include "platform/host/project.h"

using CommandArgs = std::vector<std::string>;

int calc_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int script_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int xml_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int read_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int export_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
int show_command(const CommandArgs& args, std::ostream& out, std::ostream& err);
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

// Takes "NAME VALUE" out of args (value untouched when the name is absent); false when the
// name has no value.
bool take_option(CommandArgs& args, const std::string& name, std::string& value);
// Takes "--settings DIR" out of args: DIR is the host folder whose "Plugins/CNC/" holds the
// settings and tables (it becomes TARVIK_HOME); false when DIR is missing.
bool take_settings_option(CommandArgs& args);

// A program read from a file as if it were stored in a stand-in part of the plate size (the
// file's own plate when no size is given), named after the file. Sets current_part and
// current_program; release_action_globals() lets them go.
struct ProgramInPart {
    ComPtr<host::CProject> project;
    ComPtr<IProgramCNC> program;
};
ProgramInPart read_program_in_part(const std::string& file, const PlateOption& plate);

// Takes "--plate LxWxT" out of args and sets the plate variables LPX, LPY, LPZ of the CNC
// calculator; false (with a message) when the size is not three numbers.
bool apply_plate_option(CommandArgs& args, std::ostream& err);
