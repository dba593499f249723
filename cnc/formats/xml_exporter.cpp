/*
 * Exports through the program's own XML storage. The file save reports true whenever it returns at
 * all, and the text build serializes the same program.
 */
#include "cnc/formats/xml_exporter.h"

#include "cnc/config/program_folders.h"
#include "cnc/storage/cnc_xml_io.h"

bool CXML::ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    save_cnc_xml_file(to_file_path(file_name).string(), program);
    return true;
}

std::string CXML::BuildProgramText(const ComPtr<IProgramCNC>& program) { return cnc_to_xml_text(program); }

ComPtr<IExporter> new_xml_exporter() { return make_object<CXML>(); }
