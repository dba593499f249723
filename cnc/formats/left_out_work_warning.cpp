/*
 * Reports works that a format leaves out as error lines in the export message list. Each line is
 * tied to the panel of the work's owning program, or to the part being edited when no host part
 * owns the work. A repeat is dropped when the newest lines for that panel already hold it. Each
 * added line is also counted through count_work_left_out.
 */
#include "cnc/formats/left_out_work_warning.h"

#include <string>
#include <vector>

#include "base/tapi/host_status.h"
#include "cnc/export/export_messages.h"
#include "cnc/formats/panel_identity.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/same_entity.h"
#include "platform/runtime/text_case.h"

void warn_work_left_out(IEntityCNC& work, std::string_view format_key, std::string_view reason) {
    report_work_left_out(work, rt::upper_case(format_key) + " - " + std::string(reason));
}

namespace {

// Another pass of the writers over the panel told it already: its lines are the last ones.
bool told_already(IEntityCNC& work, const std::string& text, const std::string& panel_uid) {
    const std::vector<TInfo>& infos = export_messages().Infos();
    // The walk goes back from the newest line only while the lines belong to this panel, so an
    // older run of lines for the panel further back is not searched.
    for (auto info = infos.rbegin(); info != infos.rend() && info->i_plateId == panel_uid; ++info)
        if (info->i_tekst == text && same_entity(info->i_entityCNC.get(), &work)) return true;
    return false;
}

}  // namespace

void report_work_left_out(IEntityCNC& work, const std::string& text) {
    TPanelIdentity panel;
    if (const ComPtr<IProgramCNC> program = work.get_owner()) panel = panel_identity(*program);
    // A work of no host part's program is reported against the part being edited.
    if (!panel.part && active_part) {
        panel.part = active_part;
        panel.uid = ole_get(ole_get(panel.part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    }
    if (told_already(work, text, panel.uid)) return;
    export_messages().AddLine(panel.uid, panel.name, ComPtr<IEntityCNC>(&work), text, isError_, panel.part, "", 0);
    count_work_left_out();
}

bool on_top_face(ILeafCNC& work, std::string_view format_key) {
    if (work.get_workingSide() == Side0) return true;
    warn_work_left_out(work, format_key, "path on a face other than the top not machined");
    return false;
}
