/*
 * Saves the 3-D view as a picture file for the "bmp" and "jpg" exporters. The JPEG path renders
 * the whole viewer into one image, converts it to 24-bit RGB and hands it to Qt's image writer at
 * quality 90. The bitmap path instead takes bands of finished bitmap rows from
 * render_viewer_bitmap and writes each at its offset behind a header that is written on first use,
 * so no whole image is held. Both raise an Exception naming the file when drawing or writing
 * fails, and return whether the file exists afterwards.
 */
#include "cnc/view/picture_exporters.h"

#include <QImageWriter>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/view/viewer_picture.h"
#include "platform/runtime/file_overwrite.h"

namespace {

// The drawing's own error says what failed, not which picture: the file is named with it.
template <class Draw>
auto drawn(const std::filesystem::path& file, Draw draw) {
    // Only std::exception is caught and rethrown as an Exception with the file name; other thrown
    // types pass through unchanged.
    try {
        return draw();
    } catch (const std::exception& e) {
        throw Exception("The picture " + file.string() + " cannot be drawn: " + e.what());
    }
}

// Renders the viewer and saves the picture in the format; raises when either fails.
bool save_viewer_picture(const std::string& file_name, TViewerFrame* viewer, const char* format, int quality) {
    if (!viewer) throw Exception("A picture export needs the 3-D view.");
    const std::filesystem::path file = to_file_path(file_name);
    const QImage picture = drawn(file, [&] {
        // Converted so the writer gets three bytes per pixel with no alpha channel.
        return render_viewer_picture(*viewer, GetConfig()->get_export_picture_high())
            .convertToFormat(QImage::Format_RGB888);
    });
    QImageWriter writer(QString::fromStdString(file.string()), format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        throw Exception("Cannot write the picture " + file.string() + ": " + writer.errorString().toStdString());
    std::error_code error;
    // The error_code overload makes a failing check return false instead of throwing.
    return std::filesystem::exists(file, error);
}

void put_le(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first: 54 in 4 bytes becomes 36 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A Windows bitmap of 24 bits per pixel, its pixel array as drawn (rows from the bottom up, as
// the file keeps them), written behind the header band by band, each at its place, over a file
// of that name.
class BitmapFile {
public:
    BitmapFile(std::filesystem::path file, int width, int height)
        : _file(std::move(file)), _width(static_cast<uint32_t>(width)), _height(static_cast<uint32_t>(height)) {}

    void write_rows(int first_row, std::span<const uint8_t> rows) {
        // The file is opened and the header written only when the first band or close arrives.
        if (!_started) start();
        // A band lands at the header size plus its first row times the padded row size: row 10 of
        // a 101-pixel-wide picture starts at 54 + 304 * 10 = 3094.
        _stream->write_at(header_bytes + static_cast<long long>(row_bytes()) * first_row,
                          {reinterpret_cast<const char*>(rows.data()), rows.size()});
    }

    void close() {
        // Closing before any band still writes the header.
        if (!_started) start();
        if (!_stream->close()) throw Exception("Cannot write the picture " + _file.string() + ": " + _stream->reason());
    }

private:
    void start() {
        _started = true;
        const uint32_t data_bytes = row_bytes() * _height;
        constexpr uint32_t dots_per_metre = 3780;  // 96 dots per inch
        std::string out;
        out += "BM";
        put_le(out, header_bytes + data_bytes, 4);
        put_le(out, 0, 4);
        put_le(out, header_bytes, 4);
        // 40 is the size of the info header that begins here; one plane and 24 bits per pixel
        // follow.
        put_le(out, 40, 4);
        put_le(out, _width, 4);
        put_le(out, _height, 4);  // positive: the rows from the bottom up
        put_le(out, 1, 2);
        put_le(out, 24, 2);
        put_le(out, 0, 4);  // no compression
        put_le(out, data_bytes, 4);
        put_le(out, dots_per_metre, 4);
        put_le(out, dots_per_metre, 4);
        put_le(out, 0, 4);
        put_le(out, 0, 4);
        _stream.emplace(_file);
        _stream->write(out);
    }

    static constexpr uint32_t header_bytes = 14 + 40;
    // Each row padded to 4 bytes.
    uint32_t row_bytes() const { return (_width * 3 + 3) / 4 * 4; }

    std::filesystem::path _file;
    uint32_t _width, _height;
    std::optional<rt::OverwrittenFile> _stream;
    bool _started = false;
};

}  // namespace

bool CBMP::ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>&, TViewerFrame* viewer) {
    if (!viewer) throw Exception("A picture export needs the 3-D view.");
    const std::filesystem::path file = to_file_path(file_name);
    std::optional<BitmapFile> bitmap;
    drawn(file, [&] {
        render_viewer_bitmap(*viewer, GetConfig()->get_export_picture_high(),
                             [&](int width, int height, int first_row, std::span<const uint8_t> rows) {
                                 // The file is made with the size from the first band; later bands
                                 // reuse it.
                                 if (!bitmap) bitmap.emplace(file, width, height);
                                 bitmap->write_rows(first_row, rows);
                             });
    });
    // When no band arrived, no file is written and the result depends on whether one already
    // existed.
    if (bitmap) bitmap->close();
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
