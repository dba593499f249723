#pragma once
// The "xml" exporter: the program in the plug-in's own program XML, as host parts and
// templates store it. It keeps the module's number format as it finds it and has no reverse
// side.
#include "cnc/export/text_exporter.h"

class CXML : public CTextExporter {
public:
    // Saves the program file itself (generated elements included); every failure raises.
    bool ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
};

ComPtr<IExporter> new_xml_exporter();
