// cnctool mirror --vertical|--horizontal PROGRAM.xml: mirrors a whole program as the editor does
// and prints the mirrored program's XML. The program is read as if it were stored in a part of
// the size the file's "plate" holds, so the panel variables the mirror uses have their values.
#include <ostream>

#include "cnc/config/config.h"
#include "cnc/editor/editor.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/cnc_xml_io.h"
#include "commands.h"

int mirror_command(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const bool vertical = args.size() == 2 && args[0] == "--vertical";
    if (args.size() != 2 || (!vertical && args[0] != "--horizontal")) {
        err << "usage: cnctool mirror --vertical|--horizontal PROGRAM.xml\n";
        return 2;
    }
    const std::string& file = args[1];
    try {
        GetConfig()->load_config();
        const ProgramInPart loaded = read_program_in_part(file, PlateOption{});
        const ComPtr<IEditorCNC> editor = new_editor();
        editor->set_cnc(loaded.program);
        editor->mirror(vertical);
        out << cnc_to_xml_text(loaded.program);
        release_action_globals();
        return 0;
    } catch (const std::exception& e) {
        release_action_globals();
        err << "cnctool: " << file << ": " << e.what() << "\n";
        return 1;
    }
}
