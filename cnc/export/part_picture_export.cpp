#include "cnc/export/part_picture_export.h"

#include <utility>

namespace {

PartPictureExport& installed() {
    static PartPictureExport step;
    return step;
}

}  // namespace

PartPictureExport install_part_picture_export(PartPictureExport step) {
    return std::exchange(installed(), std::move(step));
}

void export_part_picture(IExporter& exporter, const std::string& file_name, const ComPtr<IPartEntity>& part,
                         const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& run_program) {
    if (!installed()) throw Exception("Picture export needs the 3-D view, which is not loaded");
    installed()(exporter, file_name, part, project, run_program);
}
