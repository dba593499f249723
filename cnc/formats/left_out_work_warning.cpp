#include "cnc/formats/left_out_work_warning.h"

#include <string>

#include "base/tapi/host_status.h"
#include "cnc/export/export_messages.h"
#include "cnc/formats/panel_identity.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/text_case.h"

void warn_work_left_out(IEntityCNC& work, std::string_view format_key, std::string_view reason) {
    report_work_left_out(work, rt::upper_case(format_key) + " - " + std::string(reason));
}

void report_work_left_out(IEntityCNC& work, const std::string& text) {
    TPanelIdentity panel;
    if (const ComPtr<IProgramCNC> program = work.get_owner()) panel = panel_identity(*program);
    // A work of no host part's program is reported against the part being edited.
    if (!panel.part && active_part) {
        panel.part = active_part;
        panel.uid = ole_get(ole_get(panel.part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    }
    export_messages().AddLine(panel.uid, panel.name, ComPtr<IEntityCNC>(&work), text, isError_, panel.part, "", 0);
    count_work_left_out();
}

bool on_top_face(ILeafCNC& work, std::string_view format_key) {
    if (work.get_workingSide() == Side0) return true;
    warn_work_left_out(work, format_key, "path on a face other than the top not machined");
    return false;
}
