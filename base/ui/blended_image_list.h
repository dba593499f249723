#pragma once
// Toolbar and menu images drawn with a soft grey shadow one pixel down and right, in three
// states: normal (a little desaturated), hot (full colour) and disabled (grey and faint). The
// list gives each image as a QIcon whose Normal, Active and Disabled modes are these states,
// so buttons show them as the toolkit switches modes.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <vector>

enum class TImageState { normal, hot, disabled };

class TBlendedImageList {
public:
    explicit TBlendedImageList(QSize size = QSize(16, 16)) : _size(size) {}

    QSize size() const { return _size; }
    int count() const { return static_cast<int>(_images.size()); }
    // Adds the image scaled to the list's size; its index.
    int add(const QImage& image);
    // The image in a state on a transparent ground one pixel wider and higher than the list's
    // size (room for the shadow).
    QImage draw(int index, TImageState state) const;
    QIcon icon(int index) const;

private:
    QSize _size;
    std::vector<QImage> _images;
};

// The pixel work, on 32-bit premultiplied images; exposed for the tests.
// Blurs in place: each row left to right from the second to the last but one column with the
// already blurred left neighbour, then each column top to bottom with the already blurred pixel
// above and the one below.
void blur_image(QImage& image);
// Moves each pixel toward the grey of its channel sum coloured with `color`: saturation 255
// keeps it, 0 gives (with white) the average of its three channels. The colour must not be black.
void tint_image(QImage& image, const QColor& color, int saturation);
