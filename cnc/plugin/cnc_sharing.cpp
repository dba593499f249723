// What millplan offers other plug-ins: program texts, a panel's program in a machine format,
// the whole project's works redrawn, and bandedit's note that it has written veneers.
#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/program_export.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/host_state_guards.h"
#include "cnc/plugin/panel_numbering.h"
#include "cnc/plugin/plugin.h"
#include "cnc/plugin/scoped_inheritance.h"
#include "cnc/plugin/works_regeneration.h"
#include "cnc/storage/inherited_drills.h"
#include "cnc/storage/old_cnc_text.h"
#include "platform/runtime/text_case.h"

namespace {

constexpr const char* cnc_program_error = "!!!ERROR - CncProgram!!!";

}  // namespace

// The text comes back unchanged.
HRESULT CPlugin::encode_cnc_text(const std::string& text, std::string& result) {
    // Stored programs are written as plain text.
    return safecall([&] { result = text; });
}

HRESULT CPlugin::decode_cnc_text(const std::string& text, std::string& result) {
    return safecall([&] { result = decode_old_cnc_text(text); });
}

HRESULT CPlugin::export_part_text(IInterface* part, const std::string& extension, std::string& text) {
    return safecall([&] {
        // A failure to prepare the selection fails the call itself rather than yielding the error
        // text.
        OleCheck(prepare_selection(_application.get()));
        ScopedProgramContext context;
        // The text is cleared first, so a part that is not a part entity gives empty text and
        // success.
        text.clear();
        const auto entity = query<IPartEntity>(part);
        if (!entity) return;
        // Any failure inside the export becomes the error text while the call still succeeds.
        try {
            global_parameters().load();
            GetConfig()->load_config();
            const auto project = host_project(_application.get());
            // The preprocessor is set up for the project before the export reads the part.
            PreprocessorInstance().init_macross_proj(project.get());
            // The extension is passed lower-cased, so "NC" and "nc" reach the export alike.
            text = exports_part(entity.get(), rt::lower_case(extension), project.get());
            // The export's own failure text is this service's one.
            if (text == exports_part_error) text = cnc_program_error;
        } catch (...) {
            text = cnc_program_error;
        }
    });
}

HRESULT CPlugin::regenerate_project(bool with_progress) {
    return safecall([&] {
        if (!find_barcode_plugin()) return;
        ScopedInheritance inheritance;
        ScopedProgramContext context;
        // Without a request for progress, null is handed on to the barcode regeneration.
        const auto progress = with_progress ? main_window_progress(_application.get()) : nullptr;
        global_parameters().load();
        GetConfig()->load_config();
        // Every project child loses its works block and is redrawn. Unlike refresh_selected,
        // failures are neither shown nor raised here, and settings problems are not reported.
        RemoveWorksBlocks(project_children(_application.get()).get());
        regenerate_works(_application.get(), project_children(_application.get()).get(), true);
        const auto project = host_project(_application.get());
        OleCheck(number_parts(project.get()));
        regenerate_barcodes_project(project.get(), progress.get());
    });
}

void CPlugin::Veneers_set_selection(INSelection*) {
    // Nothing happens unless the settings show veneers, or when the selection is empty.
    if (!GetConfig()->get_show_veneers_in_TRVK()) return;
    const auto entities = ole_get(ole_get(host_project(_application.get()), &IProject::GetSelection),
                                  &ISelection::GetEntities);
    if (ole_get(entities, &IEntityList::GetCount) < 1) return;
    GetConfig()->set_aktualizuj_dziedziczenia(false);
    mesh_drills().clear();
    global_parameters().load();
    GetConfig()->load_config();
    RemoveWorksBlocks(native_selection(_application.get()).get());
    // This follows the same steps as refresh_selected but passes false, and it skips numbering and
    // the failure report.
    regenerate_works(_application.get(), native_selection(_application.get()).get(), false);
}
