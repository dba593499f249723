// cnctool export --key KEY [--plate LxWxT] [--settings DIR] PROGRAM.xml: prints what the
// exporter of that key writes for one program: the main text, then a separator line and the
// reverse-side text. The program is read as if it were stored in a stand-in part of the plate
// size (millimetres; the file's own plate when no size is given) named after the file. DIR is
// the host folder whose "Plugins/CNC/setup_cnc.ini" holds the settings.
#include <cstdlib>
#include <memory>
#include <ostream>

#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/program_check.h"
#include "cnc/export/tag_values.h"
#include "cnc/formats/format_exporters.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/cnc_xml_io.h"
#include "commands.h"
#include "platform/host/barcode_service.h"
#include "platform/host/project.h"

namespace {

constexpr const char* usage = "usage: cnctool export --key KEY [--plate LxWxT] [--settings DIR] PROGRAM.xml\n";
constexpr const char* reverse_separator = "----- reverse side -----\n";

std::string known_keys() {
    std::string keys;
    const auto registry = ExporterRegistry();
    for (int i = 0; i < registry->count(); ++i) keys += (i ? ", " : "") + registry->get_key(i);
    return keys;
}

// The text of one side; false with a message when the exporter has no text form.
bool export_side(IExporter& exporter, const ComPtr<IProgramCNC>& program, bool reverse, std::string& text,
                 std::ostream& err) {
    try {
        const bool built = reverse ? exporter.ExportReverseToText(program, text) : exporter.ExportToText(program, text);
        if (!built && !reverse) err << "cnctool: the exporter could not build the program text\n";
        return built || reverse;
    } catch (const std::exception& e) {
        err << "cnctool: this exporter has no text form (" << e.what() << ")\n";
        return false;
    }
}

int run_export(const std::string& key, const PlateOption& plate, const std::string& file, std::ostream& out,
               std::ostream& err) {
    GetConfig()->load_config();
    message_list = std::make_unique<TInfos>();
    barcode_service = make_object<host::CBarcodeService>();
    register_format_exporters();
    ComPtr<IExporter> exporter;
    if (!ExporterRegistry()->try_get(key, exporter)) {
        err << "cnctool: no exporter \"" << key << "\" (known: " << known_keys() << ")\n";
        return 1;
    }

    const ProgramInPart loaded = read_program_in_part(file, plate);
    const ComPtr<IProgramCNC>& program = loaded.program;
    // A work that cannot be computed is never written as a number a machine would run.
    check_program_for_export(*program);

    std::string main_text, reverse_text;
    if (!export_side(*exporter, program, false, main_text, err)) return 1;
    if (key_has_reverse_side(key) && !export_side(*exporter, program, true, reverse_text, err)) return 1;
    out << main_text << reverse_separator << reverse_text;
    for (const TInfo& info : message_list->Infos()) err << "cnctool: " << info.i_tekst << "\n";
    return 0;
}

void release_export_state() {
    release_action_globals();
    unregister_format_exporters();
    release_exporter_registry();
    release_preprocessor();
    barcode_service = nullptr;
    message_list.reset();
}

}  // namespace

int export_command(const CommandArgs& arguments, std::ostream& out, std::ostream& err) {
    CommandArgs args = arguments;
    std::string key;
    PlateOption plate;
    if (!take_option(args, "--key", key) || !take_settings_option(args) ||
        !take_plate_option(args, err, plate) || key.empty() || args.size() != 1) {
        err << usage;
        return 2;
    }
    int status = 1;
    try {
        status = run_export(key, plate, args[0], out, err);
    } catch (const std::exception& e) {
        err << "cnctool: " << args[0] << ": " << e.what() << "\n";
    }
    release_export_state();
    return status;
}
