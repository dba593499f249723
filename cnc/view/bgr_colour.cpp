/*
 * Unpacks a BGR integer into an opaque colour, each byte divided by 255.
 */
#include "cnc/view/bgr_colour.h"

scene::Color colour_from_bgr(int32_t bgr) {
    const auto value = static_cast<uint32_t>(bgr);
    const auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
}
