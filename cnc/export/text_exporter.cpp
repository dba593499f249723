#include "cnc/export/text_exporter.h"

#include "cnc/export/machine_file.h"
#include "cnc/export/preprocessor.h"

bool CTextExporter::ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    PreprocessorInstance().init_macross_cnc(program, false);
    write_machine_file(file_name, BuildProgramText(program));
    return machine_file_exists(file_name);
}

bool CTextExporter::ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    PreprocessorInstance().init_macross_cnc(program, true);
    const std::string lines = crlf_lines(BuildReverseText(program));
    if (lines.empty()) return true;
    write_machine_file(file_name, lines);
    return machine_file_exists(file_name);
}

bool CTextExporter::ExportToText(const ComPtr<IProgramCNC>& program, std::string& text) {
    text.clear();
    PreprocessorInstance().init_macross_cnc(program, false);
    try {
        text = BuildProgramText(program);
        return true;
    } catch (...) {
        return false;
    }
}

bool CTextExporter::ExportReverseToText(const ComPtr<IProgramCNC>& program, std::string& text) {
    text.clear();
    PreprocessorInstance().init_macross_cnc(program, true);
    try {
        text = BuildReverseText(program);
        return true;
    } catch (...) {
        return false;
    }
}

std::string CTextExporter::BuildProgramText(const ComPtr<IProgramCNC>&) { throw EAbstractError(); }

std::string CTextExporter::BuildReverseText(const ComPtr<IProgramCNC>&) { throw EAbstractError(); }
