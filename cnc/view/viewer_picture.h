#pragma once
// The picture of what a viewer frame shows, as the picture exports save it: so many pixels tall,
// as wide as the viewer's shape asks, with a white background and a see-through board.
#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <span>

#include "platform/scene/rgba_image.h"

class TViewerFrame;

// The picture of a viewer of that size (a viewer not laid out yet counts as 1 x 1): height
// pixels tall and height x width / height wide, rounded to the nearest (halves to even), at
// least 1. A height below 1 raises an Exception that says so.
QSize picture_size(QSize viewer, int height);

// The viewer's scene from its current camera; the viewer looks as before afterwards.
QImage render_viewer_picture(TViewerFrame& viewer, int height);
// The same with its rows from the bottom up, as a bitmap file stores them.
scene::RgbaImage render_viewer_rows(TViewerFrame& viewer, int height);
// The same as a 24-bit bitmap file keeps its pixels, band by band (render_scene_bitmap), each
// handed to `use` with the picture's size and the band's first row while it lives.
void render_viewer_bitmap(
    TViewerFrame& viewer, int height,
    const std::function<void(int width, int height, int first_row, std::span<const uint8_t> rows)>& use);
