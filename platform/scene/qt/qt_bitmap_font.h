#pragma once
// Fills a bitmap font of the scene from a Qt font: each character rasterised once into the
// atlas (white, opacity by coverage), with Qt's metrics.
#include <QFont>
#include <QString>

#include "platform/scene/bitmap_font.h"

namespace scene {

// The characters given (each at most once in the atlas); the font's revision changes.
void fill_bitmap_font(BitmapFont& font, const QFont& qt_font, const QString& characters);

// The characters from first to last, both included.
QString character_range(char32_t first, char32_t last);

}  // namespace scene
