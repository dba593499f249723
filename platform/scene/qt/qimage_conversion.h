#pragma once
// Pictures of the scene layer as Qt images and back.
#include <QImage>

#include "platform/scene/rgba_image.h"

namespace scene {

// RGBA with straight opacity.
QImage to_qimage(const RgbaImage& image);
RgbaImage from_qimage(const QImage& image);

}  // namespace scene
