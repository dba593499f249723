#pragma once
// Rectangles of view pixels, as OpenGL counts them (x from the left, y from the bottom), and the
// rectangle a box of the world may cover when drawn: what a frame must draw again when only
// some things changed.
#include <optional>

#include "platform/scene/camera.h"
#include "platform/scene/scene_math.h"

namespace scene {

struct ScreenRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixels [x0, x1) x [y0, y1)

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const ScreenRect& r) const {
        return !empty() && !r.empty() && x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1;
    }
    bool contains(const ScreenRect& r) const {
        return r.empty() || (!empty() && x0 <= r.x0 && r.x1 <= x1 && y0 <= r.y0 && r.y1 <= y1);
    }
    // The smallest rectangle holding both.
    void merge(const ScreenRect& r);
    // The part inside the view.
    ScreenRect within(Viewport view) const;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The pixels that what lies in the box may touch when drawn through `clip_from_world`
// (projection times view), widened by `margin` pixels on every side; nothing when part of the
// box lies at or behind the eye, where a projection tells nothing.
std::optional<ScreenRect> screen_rect(const Box& box, const Mat4& clip_from_world, Viewport view, double margin);

}  // namespace scene
