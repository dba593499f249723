#pragma once
// The two picture exporters: "bmp" (24-bit Windows bitmap) and "jpg" (JPEG, quality 90). Each
// saves what the viewer frame it is given shows (viewer_picture.h); the program is not used.
// Neither has a program file or a text.
#include "cnc/export/exporter.h"

class CBMP : public CBmpExporter {
public:
    bool ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>& program, TViewerFrame* viewer) override;
};

class CJpg : public CJpgExporter {
public:
    bool ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>& program, TViewerFrame* viewer) override;
};

// Module start-up, before the machine formats: "bmp", then "jpg"; shut-down in reverse.
void register_picture_exporters();
void unregister_picture_exporters();
