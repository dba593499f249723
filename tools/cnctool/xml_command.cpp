// cnctool xml FILE: reads a program XML (or an old enciphered program) into a program and
// prints it as the model writes it. A "cnc" root takes its plate size from a stand-in part of
// the size the file's "plate" holds.
#include <memory>
#include <ostream>

#include <pugixml.hpp>

#include "cnc/config/config.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/cnc_xml_io.h"
#include "commands.h"
#include "platform/host/project.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/text_encoding.h"

float3 stored_plate_size(const std::string& file) {
    pugi::xml_document doc;
    const std::string bytes = rt::read_file_bytes(file);
    if (!doc.load_buffer(bytes.data(), bytes.size())) return {};
    const pugi::xml_node plate = doc.child("cnc").child("plate");
    auto millimetres = [&](const char* name) {
        double value = 0;
        return rt::try_str_to_float(plate.child_value(name), value, '.') ? value / 1000 : 0.0;
    };
    return float3(millimetres("width"), millimetres("height"), millimetres("thickness"));
}

int xml_command(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: cnctool xml FILE\n";
        return 2;
    }
    try {
        GetConfig()->load_config();
        auto project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        host::EntityState part;
        part.name = "Plate";
        part.size = stored_plate_size(args[0]);
        current_part = query<IPartEntity>(project->add_entity(part));
        const ComPtr<IProgramCNC> program = new_program("", "", "");
        load_cnc_file(program, args[0]);
        out << cnc_to_xml_text(program);
        release_action_globals();
        return 0;
    } catch (const std::exception& e) {
        release_action_globals();
        err << "cnctool: " << args[0] << ": " << e.what() << "\n";
        return 1;
    }
}
