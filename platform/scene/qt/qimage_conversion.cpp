/*
 * Copies pictures between RgbaImage and Qt's RGBA8888 images, row by row through each side's row
 * access.
 */
#include "platform/scene/qt/qimage_conversion.h"

#include <cstring>

namespace scene {

QImage to_qimage(const RgbaImage& image) {
    // An empty picture becomes a null QImage, and a null QImage an empty RgbaImage.
    if (image.empty()) return {};
    QImage out(image.width, image.height, QImage::Format_RGBA8888);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) std::memcpy(out.scanLine(y), image.pixel(0, y), row);
    return out;
}

RgbaImage from_qimage(const QImage& image) {
    if (image.isNull()) return {};
    // Any other format, premultiplied ones included, is turned into straight RGBA first.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage out(rgba.width(), rgba.height());
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y) std::memcpy(out.pixel(0, y), rgba.constScanLine(y), row);
    return out;
}

}  // namespace scene
