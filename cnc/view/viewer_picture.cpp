/*
 * Renders the 3-D view to a picture of a given height, with its width taken from the view widget's
 * aspect ratio. picture_size checks the height and computes the width, and each of the three
 * renderers passes that size on to the scene's picture, row or bitmap rendering.
 */
#include "cnc/view/viewer_picture.h"

#include <algorithm>
#include <string>

#include "cnc/view/program_picture.h"
#include "cnc/view/viewer_frame.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/int_rounding.h"

QSize picture_size(QSize viewer, int height) {
    if (height < 1)
        throw Exception("The picture height (export_picture_high) is " + std::to_string(height) +
                        " pixels; it must be at least 1.");
    // A widget with a zero side counts as 1 pixel there, so the ratio is always finite.
    const double aspect = static_cast<double>(std::max(1, viewer.width())) / std::max(1, viewer.height());
    // Example: a view of 800 × 600 and height 300 give the aspect 1.333… and width 400; halves
    // round to even.
    const std::int64_t width = rt::round_half_even(height * aspect);
    // The width is kept between 1 and 2^30, so the int it becomes cannot overflow.
    return {static_cast<int>(std::clamp<std::int64_t>(width, 1, 1 << 30)), height};
}

QImage render_viewer_picture(TViewerFrame& viewer, int height) {
    const QSize size = picture_size(viewer.viewer()->size(), height);
    return render_scene_picture(viewer.view_scene(), size.width(), size.height(), true);
}

scene::RgbaImage render_viewer_rows(TViewerFrame& viewer, int height) {
    const QSize size = picture_size(viewer.viewer()->size(), height);
    return render_scene_rows(viewer.view_scene(), size.width(), size.height(), true);
}

void render_viewer_bitmap(
    TViewerFrame& viewer, int height,
    const std::function<void(int width, int height, int first_row, std::span<const uint8_t> rows)>& use) {
    const QSize size = picture_size(viewer.viewer()->size(), height);
    // The callback gets the picture's size along with each block of rows, starting at first_row.
    render_scene_bitmap(viewer.view_scene(), size.width(), size.height(),
                        [&](int first_row, std::span<const uint8_t> rows) {
                            use(size.width(), size.height(), first_row, rows);
                        });
}
