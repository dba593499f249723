#pragma once
// The picture of one panel in the export run needs a hidden main window set to the program's
// stored view; the window layer installs that step here. Without it a picture export raises,
// and the run reports the part as failed.
#include <functional>
#include <string>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "cnc/export/exporter.h"

// Reads the part's program into the window, shows it from its stored view and lets the
// exporter save the picture of the window's viewer (given run_program as the program).
using PartPictureExport =
    std::function<void(IExporter& exporter, const std::string& file_name, const ComPtr<IPartEntity>& part,
                       const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& run_program)>;

// Returns the step that was installed; an empty function uninstalls it.
PartPictureExport install_part_picture_export(PartPictureExport step);

void export_part_picture(IExporter& exporter, const std::string& file_name, const ComPtr<IPartEntity>& part,
                         const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& run_program);
