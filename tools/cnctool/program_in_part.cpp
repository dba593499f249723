// Reads a program file the way a program stored in a host part is read: into a program whose
// plate is a stand-in part of the given size.
#include <filesystem>
#include <memory>

#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/cnc_xml_io.h"
#include "commands.h"
#include "platform/host/project.h"

ProgramInPart read_program_in_part(const std::string& file, const PlateOption& plate) {
    ProgramInPart loaded;
    loaded.project = make_object<host::CProject>(std::make_shared<host::CallLog>());
    host::EntityState state;
    state.name = std::filesystem::path(file).stem().string();
    state.size = plate.given ? plate.size / 1000.0 : stored_plate_size(file);
    current_part = query<IPartEntity>(loaded.project->add_entity(state));
    loaded.program = new_program("", "", "");
    load_cnc_file(loaded.program, file);
    loaded.program->get_plate()->set_trvkPart(current_part);
    current_program = loaded.program;
    return loaded;
}
