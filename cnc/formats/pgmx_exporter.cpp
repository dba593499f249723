/*
 * Exports PGMX by writing an XCS script into a private temporary folder and running an external
 * converter on it. convert reloads the scheme, deletes any old target, has a fresh XCS writer
 * produce the forward or reverse script, and then calls RunConverter; its result is whether the
 * target exists afterwards. RunConverter builds the command line from the scheme and turns a
 * failed start or a timeout into a message-list error and an EConverterError.
 */
#include "cnc/formats/pgmx_exporter.h"

#include <filesystem>
#include <system_error>

#include "cnc/config/program_folders.h"
#include "cnc/export/export_messages.h"
#include "cnc/formats/converter_command.h"
#include "cnc/formats/external_program.h"
#include "cnc/formats/panel_identity.h"
#include "cnc/formats/private_temp_folder.h"
#include "cnc/formats/xcs_exporter.h"
#include "platform/runtime/float_text.h"

TExportXcsScheme pgmx_scheme_record;

namespace {

namespace fs = std::filesystem;

// A file left from an earlier export would pass for this export's result.
void delete_file(const fs::path& path) {
    std::error_code error;
    // symlink_status makes a dangling link count as existing, so it is removed too.
    if (!fs::exists(fs::symlink_status(path, error))) return;
    if (!fs::remove(path, error) || error) throw Exception("Cannot delete " + path.string() + ": " + error.message());
}

[[noreturn]] void fail(IProgramCNC& program, const std::string& target, const std::string& text) {
    const TPanelIdentity panel = panel_identity(program);
    // The message is added before the throw, so it reaches the list even when a caller catches the
    // exception.
    export_messages().AddLine(panel.uid, panel.name, nullptr, text, isError_, panel.part, target, 0);
    throw EConverterError(text);
}

}  // namespace

bool CPGMX::ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    return convert(file_name, program, false);
}

bool CPGMX::ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    return convert(file_name, program, true);
}

bool CPGMX::convert(const std::string& target_name, const ComPtr<IProgramCNC>& program, bool reverse) {
    LoadXcsScheme(pgmx_scheme_record);
    const fs::path target = to_file_path(target_name);
    // Deleting first means a target that exists afterwards can only have come from this run.
    delete_file(target);
    const TPrivateTempFolder folder("pgmx-");
    const fs::path script = folder.path() / (reverse ? "transfer_rev.xcs" : "transfer.xcs");
    {
        const ComPtr<IExporter> writer = new_xcs_exporter();
        if (reverse)
            writer->ExportReverseToFile(script.string(), program);
        else
            writer->ExportToFile(script.string(), program);
    }
    std::error_code error;
    // Without a script no converter is started and the export reports false, which is how a
    // missing reverse script ends.
    if (!fs::exists(script, error)) return false;
    RunConverter(script.string(), target.string(), *program);
    return fs::exists(target, error);
}

void CPGMX::RunConverter(const std::string& input, const std::string& output, IProgramCNC& program) {
    // The command line comes from pgmx_scheme_record, so calling RunConverter directly relies on
    // convert having already loaded it.
    std::vector<std::string> arguments = split_command_line(converter_command_line(pgmx_scheme_record, input, output));
    // The program path is stored as the settings store paths.
    if (!arguments.empty()) arguments[0] = to_file_path(arguments[0]).string();
    // Used only in the messages below; it stays empty when the command line is empty.
    const std::string converter = arguments.empty() ? std::string() : arguments[0];
    const TProgramRun run = run_program(arguments, _time_limit);
    switch (run.outcome) {
        // The exit code is not checked here; success is judged afterwards by whether the target
        // exists.
        case TProgramRun::ended: return;
        case TProgramRun::not_started:
            // fail never returns, so this case cannot fall through to the next.
            fail(program, output, "PGMX - the converter could not be started: " + converter + " (" + run.error + ")");
        case TProgramRun::timed_out: {
            // What a stopped converter wrote is not a program.
            std::error_code ignored;
            fs::remove(output, ignored);
            // The count is truncated to whole seconds: the default five minutes gives 300, and
            // 1500 ms gives 1.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(_time_limit).count();
            fail(program, output,
                 "PGMX - the converter did not end within " + rt::int_to_str(seconds) +
                     " s and was stopped: " + converter);
        }
    }
}

// The factory uses the default converter time limit.
ComPtr<IExporter> new_pgmx_exporter() { return make_object<CPGMX>(); }
