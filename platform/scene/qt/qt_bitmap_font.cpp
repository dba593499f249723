#include "platform/scene/qt/qt_bitmap_font.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

constexpr int atlas_width = 1024;
constexpr int padding = 2;

}  // namespace

QString character_range(char32_t first, char32_t last) {
    QString out;
    for (char32_t c = first; c <= last; ++c) out += QString::fromUcs4(&c, 1);
    return out;
}

void fill_bitmap_font(BitmapFont& font, const QFont& qt_font, const QString& characters) {
    const QFontMetricsF metrics(qt_font);
    font.glyphs.clear();
    font.pixel_size = static_cast<float>(qt_font.pixelSize() > 0 ? qt_font.pixelSize() : metrics.height());
    font.ascent = static_cast<float>(metrics.ascent());
    font.descent = static_cast<float>(metrics.descent());
    font.line_height = static_cast<float>(metrics.lineSpacing());

    // Shelf packing: glyphs left to right, a new row when one is full.
    std::vector<char32_t> placed;
    int x = padding, y = padding, row_height = 0;
    for (char32_t code : characters.toUcs4()) {
        if (font.glyphs.count(code)) continue;
        const QString text = QString::fromUcs4(&code, 1);
        Glyph glyph;
        glyph.advance = static_cast<float>(metrics.horizontalAdvance(text));
        const QRectF ink = metrics.boundingRect(text);
        const int w = static_cast<int>(std::ceil(ink.width())) + 2;
        const int h = static_cast<int>(std::ceil(ink.height())) + 2;
        if (x + w + padding > atlas_width) {
            x = padding;
            y += row_height + padding;
            row_height = 0;
        }
        glyph.x = x;
        glyph.y = y;
        glyph.width = w;
        glyph.height = h;
        glyph.left = static_cast<float>(std::floor(ink.left())) - 1;
        glyph.top = -static_cast<float>(std::floor(ink.top())) + 1;
        font.glyphs[code] = glyph;
        placed.push_back(code);
        x += w + padding;
        row_height = std::max(row_height, h);
    }
    const int height = y + row_height + padding;

    // Painted straight into the font's image (zeros are transparent): a copy of an image this
    // large costs as much fresh memory again.
    RgbaImage image(atlas_width, std::max(1, height));
    QImage atlas(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
    QPainter painter(&atlas);
    painter.setFont(qt_font);
    painter.setPen(Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (char32_t code : placed) {
        const Glyph& g = font.glyphs[code];
        // The pen sits left of and below the glyph's box by its bearing.
        painter.drawText(QPointF(g.x - g.left, g.y + g.top), QString::fromUcs4(&code, 1));
    }
    painter.end();
    // Straight (not premultiplied) opacity: the colour of the text comes from the text object.
    font.set_atlas(std::move(image));
    font.changed();
}

}  // namespace scene
