/*
 * Stores images scaled to one size and renders each in a normal, hot or disabled look with a soft
 * shadow. add scales and converts each image to premultiplied ARGB32 once. draw copies the stored
 * image twice: one copy is blurred twice and fully greyed to form the shadow, and the other is
 * greyed by the state's saturation. The shadow is painted one pixel down and right under the
 * picture, each at the state's opacity. icon calls draw for the three states and packs the results
 * into one QIcon.
 */
#include "base/ui/blended_image_list.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace {

// Per-state values on a 0..255 scale: draw divides the opacities by 255 for the painter, and
// tint_image takes the saturation.
struct StateLook {
    int shadow_opacity;
    int saturation;
    int image_opacity;
};

StateLook look(TImageState state) {
    switch (state) {
        case TImageState::hot: return {80, 255, 255};
        // Saturation 0 turns the picture fully grey, and image opacity 40 paints it at about 16
        // percent.
        case TImageState::disabled: return {60, 0, 40};
        default: return {80, 180, 255};
    }
}

// The four bytes of a pixel of a 32-bit image.
uchar* pixel(QImage& image, int x, int y) { return image.scanLine(y) + 4 * x; }

}  // namespace

void blur_image(QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // Horizontal pass; the first and last columns keep their values. Because left is already
    // rewritten, the blur smears rightwards: channel values 90, 0, 0, 0 become 90, 30, 10, 0.
    for (int y = 0; y < h; ++y)
        for (int x = 1; x < w - 1; ++x) {
            uchar* left = pixel(image, x - 1, y);
            uchar* p = pixel(image, x, y);
            const uchar* right = pixel(image, x + 1, y);
            for (int c = 0; c < 4; ++c) p[c] = static_cast<uchar>((left[c] + p[c] + right[c]) / 3);
        }
    // Vertical pass: the pixel above is already blurred and the one below is not, so edge rows
    // average two values instead of three.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            uchar* p = pixel(image, x, y);
            // All four channels are averaged alike, so each colour channel stays at or below alpha
            // and the premultiplied data stays valid.
            for (int c = 0; c < 4; ++c) {
                int sum = p[c];
                int n = 1;
                if (y > 0) sum += pixel(image, x, y - 1)[c], ++n;
                if (y < h - 1) sum += pixel(image, x, y + 1)[c], ++n;
                p[c] = static_cast<uchar>(sum / n);
            }
        }
}

void tint_image(QImage& image, const QColor& color, int saturation) {
    // Byte order of a 32-bit pixel in memory on this (little-endian) machine: blue, green, red, alpha.
    const std::array<int, 3> tint{color.blue(), color.green(), color.red()};
    const int tint_sum = tint[0] + tint[1] + tint[2];
    // A black tint has no channel sum to divide by, so the image is left unchanged.
    if (tint_sum == 0) return;
    const int s = std::clamp(saturation, 0, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            uchar* p = pixel(image, x, y);
            const int g = p[0] + p[1] + p[2];
            for (int c = 0; c < 3; ++c) {
                // Mixes the channel's own value (weight s) with the channel sum split in the
                // tint's proportions (weight 255 - s). With white and s = 0, channels 30, 60, 90
                // give g = 180, and each becomes 60.
                const int value = (s * p[c] + (255 - s) * (g * tint[c] / tint_sum)) / 255;
                p[c] = static_cast<uchar>(std::clamp(value, 0, static_cast<int>(p[3])));  // premultiplied
            }
        }
}

int TBlendedImageList::add(const QImage& image) {
    // Scaling keeps the aspect ratio, so a non-square source ends up smaller than _size on one
    // axis. pixel() and the blur and tint code assume the 32-bit premultiplied format.
    _images.push_back(image.scaled(_size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return count() - 1;
}

QImage TBlendedImageList::draw(int index, TImageState state) const {
    QImage canvas(_size + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // An index out of range gives the empty transparent canvas.
    if (index < 0 || index >= count()) return canvas;
    const StateLook l = look(state);

    QImage shadow = _images[static_cast<size_t>(index)];
    blur_image(shadow);
    blur_image(shadow);
    tint_image(shadow, Qt::white, 0);
    QImage picture = _images[static_cast<size_t>(index)];
    tint_image(picture, Qt::white, l.saturation);

    QPainter painter(&canvas);
    // The shadow is painted first so the picture covers it except along its offset edge.
    painter.setOpacity(l.shadow_opacity / 255.0);
    painter.drawImage(1, 1, shadow);
    painter.setOpacity(l.image_opacity / 255.0);
    painter.drawImage(0, 0, picture);
    return canvas;
}

QIcon TBlendedImageList::icon(int index) const {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(draw(index, TImageState::normal)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(draw(index, TImageState::hot)), QIcon::Active);
    icon.addPixmap(QPixmap::fromImage(draw(index, TImageState::disabled)), QIcon::Disabled);
    return icon;
}
