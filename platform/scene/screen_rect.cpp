/*
 * Computes pixel rectangles of a view and merges and clips them. screen_rect projects the box's
 * eight corners through clip_from_world into pixels, takes their bounds, and widens them by
 * margin.
 */
#include "platform/scene/screen_rect.h"

#include <algorithm>
#include <cmath>

namespace scene {

void ScreenRect::merge(const ScreenRect& r) {
    // An empty rectangle adds nothing, so a default {0,0,0,0} cannot pull the bounds to the
    // origin.
    if (r.empty()) return;
    if (empty()) {
        *this = r;
        return;
    }
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
}

ScreenRect ScreenRect::within(Viewport view) const {
    ScreenRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, view.width), std::min(y1, view.height)};
    // Any empty clip becomes the default rectangle, so all empty results compare equal.
    return r.empty() ? ScreenRect{} : r;
}

std::optional<ScreenRect> screen_rect(const Box& box, const Mat4& clip_from_world, Viewport view, double margin) {
    if (box.empty()) return ScreenRect{};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z, 1};
        const Vec4 clip = clip_from_world * p;
        // A NaN w fails the test too, and one bad corner rejects the whole box.
        if (!(clip.w > 1e-12) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) return std::nullopt;
        // x/w of -1 to 1 maps to 0 to width; with width 800, x/w = 0 gives 400.
        const double x = (clip.x / clip.w + 1) * 0.5 * view.width;
        const double y = (clip.y / clip.w + 1) * 0.5 * view.height;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Far outside the view, the rectangle stops at a bound that keeps the integers sane.
    const double limit = 4.0 * std::max(view.width, view.height) + margin + 16;
    const auto clamp = [&](double v) { return std::clamp(v, -limit, limit); };
    const auto low = [&](double v) { return static_cast<int>(std::floor(clamp(v - margin))); };
    // The +1 keeps the pixel holding the edge: x1 = 10.0 gives ceil 10, then 11, so column 10
    // stays inside.
    const auto high = [&](double v) { return static_cast<int>(std::ceil(clamp(v + margin))) + 1; };
    return ScreenRect{low(x0), low(y0), high(x1), high(y1)};
}

}  // namespace scene
