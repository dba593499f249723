/*
 * Exports a CNC program as text, to a file or a string, for the main program or the reverse face.
 * Each export first fills the preprocessor's program table for that side with init_macross_cnc,
 * then runs the format's build inside checked_build, which resets scheme-file tracking before the
 * build and checks it against the built text. File exports let errors reach the caller, while text
 * exports catch any exception and return false.
 */
#include "cnc/export/text_exporter.h"

#include "cnc/export/machine_file.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/scheme_file.h"

namespace {

// A build with the scheme file it read checked: no scheme file at all, or templates missing.
template <class Build>
std::string checked_build(Build&& build) {
    // The reset comes before the build and the check comes after it on the built text, so the
    // check covers this build alone.
    reset_scheme_use();
    std::string text = build();
    check_scheme_use(text);
    return text;
}

}  // namespace

bool CTextExporter::ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    PreprocessorInstance().init_macross_cnc(program, false);
    // The write raises where the file is not there after it.
    write_machine_file(file_name, checked_build([&] { return BuildProgramText(program); }));
    return true;
}

bool CTextExporter::ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    PreprocessorInstance().init_macross_cnc(program, true);
    const std::string lines = crlf_lines(checked_build([&] { return BuildReverseText(program); }));
    // If crlf_lines leaves no text, no file is written, but the export still reports success.
    if (lines.empty()) return true;
    write_machine_file(file_name, lines);
    return true;
}

bool CTextExporter::ExportToText(const ComPtr<IProgramCNC>& program, std::string& text) {
    text.clear();
    PreprocessorInstance().init_macross_cnc(program, false);
    try {
        text = checked_build([&] { return BuildProgramText(program); });
        return true;
    } catch (...) {
        return false;
    }
}

bool CTextExporter::ExportReverseToText(const ComPtr<IProgramCNC>& program, std::string& text) {
    text.clear();
    PreprocessorInstance().init_macross_cnc(program, true);
    try {
        text = checked_build([&] { return BuildReverseText(program); });
        return true;
    } catch (...) {
        return false;
    }
}

std::string CTextExporter::BuildProgramText(const ComPtr<IProgramCNC>&) { throw EAbstractError(); }

std::string CTextExporter::BuildReverseText(const ComPtr<IProgramCNC>&) { throw EAbstractError(); }
