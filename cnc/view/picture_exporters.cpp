#include "cnc/view/picture_exporters.h"

#include <filesystem>

#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/view/viewer_picture.h"

namespace {

// Renders the viewer and saves the picture in the format; raises when either fails.
bool save_viewer_picture(const std::string& file_name, TViewerFrame* viewer, const char* format, int quality) {
    if (!viewer) throw Exception("A picture export needs the 3-D view.");
    const QImage picture =
        render_viewer_picture(*viewer, GetConfig()->get_export_picture_high()).convertToFormat(QImage::Format_RGB888);
    const std::filesystem::path file = to_file_path(file_name);
    if (!picture.save(QString::fromStdString(file.string()), format, quality))
        throw Exception("Cannot write the picture " + file_name);
    std::error_code error;
    return std::filesystem::exists(file, error);
}

}  // namespace

bool CBMP::ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>&, TViewerFrame* viewer) {
    return save_viewer_picture(file_name, viewer, "BMP", -1);
}

bool CJpg::ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>&, TViewerFrame* viewer) {
    return save_viewer_picture(file_name, viewer, "JPG", 90);
}

void register_picture_exporters() {
    RegisterExporter("bmp", make_object<CBMP>());
    RegisterExporter("jpg", make_object<CJpg>());
}

void unregister_picture_exporters() {
    UnregisterExporter("jpg");
    UnregisterExporter("bmp");
}
