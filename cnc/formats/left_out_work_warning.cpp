#include "cnc/formats/left_out_work_warning.h"

#include <string>

#include "base/tapi/host_status.h"
#include "cnc/export/export_messages.h"
#include "cnc/formats/host_part_name.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/text_case.h"

void warn_work_left_out(IEntityCNC& work, std::string_view format_key, std::string_view reason) {
    const std::string text = rt::upper_case(format_key) + " - " + std::string(reason);
    std::string plate_id, plate_name;
    ComPtr<IEntity> part = active_part;
    if (const ComPtr<IProgramCNC> program = work.get_owner()) {
        plate_name = host_part_name(*program);
        if (const ComPtr<IPartEntity> owner_part = program->get_plate()->get_trvkPart()) part = owner_part;
    }
    if (part) plate_id = ole_get(ole_get(part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    export_messages().AddLine(plate_id, plate_name, ComPtr<IEntityCNC>(&work), text, isError_, part, "", 0);
}

bool on_top_face(ILeafCNC& work, std::string_view format_key) {
    if (work.get_workingSide() == Side0) return true;
    warn_work_left_out(work, format_key, "path on a face other than the top not machined");
    return false;
}
