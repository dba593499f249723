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

// Held by an export run around its panels: while one is open, the picture step may keep what
// it made for one picture (a drawing context, a target) for the next ones. When the outermost
// scope of a run that draws pictures opens, the installed start step may begin making that
// ahead; when the outermost scope ends, the installed end step lets go of it.
class PictureRunScope {
public:
    explicit PictureRunScope(bool draws_pictures = false);
    ~PictureRunScope();
    PictureRunScope(const PictureRunScope&) = delete;
    PictureRunScope& operator=(const PictureRunScope&) = delete;
};

bool picture_run_open();
// Each returns the step that was installed; an empty function uninstalls it.
std::function<void()> install_picture_run_start(std::function<void()> start);
std::function<void()> install_picture_run_end(std::function<void()> end);
