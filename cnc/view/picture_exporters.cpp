#include "cnc/view/picture_exporters.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

void put_le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A Windows bitmap of 24 bits per pixel, written straight from the drawn rows: they come from
// the bottom up, as the file keeps them, so no copy of the picture is turned or converted first.
void write_bitmap(const std::filesystem::path& file, const scene::RgbaImage& rows) {
    const auto width = static_cast<uint32_t>(rows.width), height = static_cast<uint32_t>(rows.height);
    const uint32_t row_bytes = (width * 3 + 3) / 4 * 4;
    const uint32_t data_bytes = row_bytes * height;
    constexpr uint32_t header_bytes = 14 + 40;
    constexpr uint32_t dots_per_metre = 3780;  // 96 dots per inch
    std::string out;
    out += "BM";
    put_le(out, header_bytes + data_bytes, 4);
    put_le(out, 0, 4);
    put_le(out, header_bytes, 4);
    put_le(out, 40, 4);
    put_le(out, width, 4);
    put_le(out, height, 4);  // positive: the rows from the bottom up
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);  // no compression
    put_le(out, data_bytes, 4);
    put_le(out, dots_per_metre, 4);
    put_le(out, dots_per_metre, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    std::string row(row_bytes, '\0');  // its padding stays zero
    for (uint32_t y = 0; y < height && stream; ++y) {
        const uint8_t* from = rows.pixel(0, static_cast<int>(y));
        char* to = row.data();
        for (uint32_t x = 0; x < width; ++x, from += 4, to += 3) {
            to[0] = static_cast<char>(from[2]);
            to[1] = static_cast<char>(from[1]);
            to[2] = static_cast<char>(from[0]);
        }
        stream.write(row.data(), static_cast<std::streamsize>(row_bytes));
    }
    stream.close();
    if (!stream) throw Exception("Cannot write the picture " + file.string());
}

}  // namespace

bool CBMP::ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>&, TViewerFrame* viewer) {
    if (!viewer) throw Exception("A picture export needs the 3-D view.");
    const std::filesystem::path file = to_file_path(file_name);
    write_bitmap(file, render_viewer_rows(*viewer, GetConfig()->get_export_picture_high()));
    std::error_code error;
    return std::filesystem::exists(file, error);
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
