/*
 * Holds the installed message window in a function-local static and routes show_message_form to
 * it, or to the UI service's message box when none is installed; either way the export-information
 * lines are released on leaving. save_export_informations asks for a target file and writes those
 * lines sorted.
 */
#include "cnc/config/message_form.h"

#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/program_folders.h"
#include "cnc/config/text_table.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/date_time_text.h"
#include "platform/runtime/ui_service.h"

namespace {

MessageForm& installed_form() {
    static MessageForm form;
    return form;
}

// Releases the export-information lines on every way out of the window.
class ReleaseExportInformation {
public:
    ReleaseExportInformation() = default;
    ~ReleaseExportInformation() { export_information_lines.reset(); }
    ReleaseExportInformation(const ReleaseExportInformation&) = delete;
    ReleaseExportInformation& operator=(const ReleaseExportInformation&) = delete;
};

}  // namespace

MessageForm install_message_form(MessageForm form) { return std::exchange(installed_form(), std::move(form)); }

void show_message_form(const std::string& text, bool show_save, bool show_folder) {
    // Built before showing, so its destructor releases the lines after the window closes, also
    // when the window throws.
    ReleaseExportInformation release;
    if (installed_form()) {
        installed_form()(MessageFormRequest{text, show_save, show_folder});
        return;
    }
    rt::ui().message_box(rt::MessageBoxRequest{text, "Informations", rt::MessageButtons::ok, rt::MessageIcon::information});
}

std::string export_informations_file_name(rt::DateTime now) {
    return rt::format_date_time("yyyy_mm_dd_hh_nn_ss_zzz", now) + ".txt";
}

bool save_export_informations() {
    if (!export_information_lines) return false;
    rt::FileDialogRequest request;
    request.title = "Save details table";
    request.initial_folder = GetConfig()->get_export_main_directory();
    request.file_name = export_informations_file_name(rt::now());
    request.default_extension = "txt";
    request.filter = "TXT files (*.txt)|*.txt|All files (*.*)|*.*";
    request.filter_index = 1;
    request.confirm_overwrite = true;
    const std::optional<std::string> chosen = rt::ui().save_file(request);
    // A cancelled dialog writes nothing and leaves the lines unsorted.
    if (!chosen) return false;
    // Sorts the shared list in place, so any later user of it sees the sorted order.
    export_information_lines->sort();
    write_table_lines(to_file_path(*chosen), export_information_lines->lines());
    return true;
}
