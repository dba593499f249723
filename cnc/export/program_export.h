#pragma once
// The roads into the exporters besides the export run: the editing window's export menu (one
// program, a file chosen in the save dialog), the text of one part for other plug-ins, and the
// barcode values written into the parts.
#include <string>
#include <utility>

#include "base/tapi/hooks.h"
#include "base/tapi/type_library.h"
#include "cnc/export/exporter.h"

// The save dialog of the export menu: whether the user accepted, and the file chosen.
std::pair<bool, std::string> ask_export_file_name(const ComPtr<IProgramCNC>& program, const std::string& key);

// Exports the window's program with the exporter of the key: a picture of the viewer for "bmp"
// and "jpg", else the machine file and, when the settings ask for it, the reverse-side file.
// Nothing is caught.
void export_file(const ComPtr<IProgramCNC>& program, const std::string& key, TViewerFrame* viewer);
// The export menu's item of that registry index.
void export_click(int registry_index, const ComPtr<IProgramCNC>& program, TViewerFrame* viewer);

inline constexpr const char* exports_part_error = "!!!Error - exports_part!!!";

// The part's program as text in the key's format; empty for an entity that carries no program,
// exports_part_error for any failure (an unknown key, a format without a text form).
std::string exports_part(IEntity* part, const std::string& key, IProject* project);

// Writes "CNC.barcode_value" and "CNC.has_revers" ("1" or empty) into every part with a
// program, groups descended into. progress may be nil.
void regenerate_barcodes_project(IProject* project, IProgressInfo* progress);
