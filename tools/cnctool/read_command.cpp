// cnctool read PROJECT PART: reads the program of a part (by name or uid) out of a stand-in host
// project and prints it as XML. Nothing is written back.
#include <memory>
#include <ostream>

#include "cnc/config/config.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/part_storage.h"
#include "commands.h"
#include "platform/host/project.h"
#include "platform/host/project_file.h"

int read_command(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: cnctool read PROJECT PART\n";
        return 2;
    }
    try {
        GetConfig()->load_config();
        auto project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        host::load_project_file(*project, args[0]);
        host::CEntity* entity = project->find(args[1]);
        if (!entity) entity = project->find_by_name(args[1]);
        const auto part = query<IPartEntity>(entity);
        if (!part) {
            err << "cnctool: no part \"" << args[1] << "\" in " << args[0] << "\n";
            return 1;
        }
        const ComPtr<IProgramCNC> program = new_program("", "", "");
        read_cnc_from_part(program, part, query<INProject>(project));
        out << cnc_to_xml_text(program);
        release_action_globals();
        return 0;
    } catch (const std::exception& e) {
        release_action_globals();
        err << "cnctool: " << e.what() << "\n";
        return 1;
    }
}
