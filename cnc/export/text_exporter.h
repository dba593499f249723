#pragma once
// The base of every exporter that builds its output as text: the text is built in memory by
// BuildProgramText (the main program) or BuildReverseText (the program of the reverse face),
// after the preprocessor's program table has been filled for that side. A build that read no
// scheme file worth the name fails; one that wrote lines "empty" for missing templates is told
// (check_scheme_use).
#include "cnc/export/exporter.h"

class CTextExporter : public CBaseExporter {
public:
    // Writes the main text, an empty one as an empty file. Errors reach the caller.
    bool ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;
    // Builds the text; a failed build gives false and an empty text.
    bool ExportToText(const ComPtr<IProgramCNC>& program, std::string& text) override;
    // Writes no file (and succeeds) when the reverse text holds no line.
    bool ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;
    bool ExportReverseToText(const ComPtr<IProgramCNC>& program, std::string& text) override;

    // Both abstract here: they raise EAbstractError unless the format provides them.
    virtual std::string BuildProgramText(const ComPtr<IProgramCNC>& program);
    virtual std::string BuildReverseText(const ComPtr<IProgramCNC>& program);
};
