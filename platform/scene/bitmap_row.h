#pragma once
// Pixels as a 24-bit bitmap file keeps them.
#include <cstddef>
#include <cstdint>

namespace scene {

// Bytes of a bitmap row of that many pixels: three a pixel, padded to a multiple of 4.
std::size_t bitmap_row_bytes(int width);

// One row of `width` pixels of red, green, blue and alpha as a bitmap row: blue, green, red,
// then zeros up to bitmap_row_bytes(width). The two must not overlap.
void rgba_to_bitmap_row(const uint8_t* rgba, int width, uint8_t* row);
// The same for `pixels` pixels within a row: blue, green, red, nothing written after them.
void rgba_to_bgr(const uint8_t* rgba, int pixels, uint8_t* bgr);

}  // namespace scene
