/*
 * Two ways to mix the red, green and blue of two colours into an opaque colour: by integer weights
 * with truncating division, or by a fraction rounded half to even.
 */
#include "base/ui/blend_colors.h"

#include "platform/runtime/int_rounding.h"

QColor BlendColors(const QColor& c1, const QColor& c2, int w1, int w2) {
    const int sum = w1 + w2;
    if (sum == 0) return c2;  // no weight on either side: nothing to mix
    const auto mix = [&](int a, int b) { return (w1 * a + w2 * b) / sum; };
    return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()));
}

QColor BlendColors(const QColor& c1, const QColor& c2, double fraction) {
    const auto mix = [&](int a, int b) {
        // round_half_even turns 0.5 · 255 + 0.5 · 0 = 127.5 into 128. The & 0xFF wraps values
        // outside the byte range: fraction 2 with 200 and 0 gives 400 & 0xFF = 144.
        return static_cast<int>(rt::round_half_even(fraction * a + (1 - fraction) * b) & 0xFF);
    };
    return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()));
}
