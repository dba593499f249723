// cnctool mirror --vertical|--horizontal PROGRAM.xml: mirrors a whole program as the editor does
// and prints the mirrored program's XML. The program is read as the xml command reads it, from a
// stand-in part of the size the file's "plate" holds.
#include <memory>
#include <ostream>

#include "cnc/config/config.h"
#include "cnc/editor/editor.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/cnc_xml_io.h"
#include "commands.h"
#include "platform/host/project.h"

int mirror_command(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const bool vertical = args.size() == 2 && args[0] == "--vertical";
    if (args.size() != 2 || (!vertical && args[0] != "--horizontal")) {
        err << "usage: cnctool mirror --vertical|--horizontal PROGRAM.xml\n";
        return 2;
    }
    const std::string& file = args[1];
    try {
        GetConfig()->load_config();
        auto project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        host::EntityState part;
        part.name = "Plate";
        part.size = stored_plate_size(file);
        current_part = query<IPartEntity>(project->add_entity(part));
        const ComPtr<IEditorCNC> editor = new_editor();
        load_cnc_file(editor->cnc(), file);
        editor->mirror(vertical);
        out << cnc_to_xml_text(editor->cnc());
        release_action_globals();
        return 0;
    } catch (const std::exception& e) {
        release_action_globals();
        err << "cnctool: " << file << ": " << e.what() << "\n";
        return 1;
    }
}
