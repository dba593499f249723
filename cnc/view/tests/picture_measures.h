#pragma once
// Simple measures of a rendered picture, for tests that must not compare pixels exactly.
#include <QImage>

// Pixels darker than the light grey of a blank or washed-out picture: lines, texts, works.
inline int dark_pixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return n;
}
