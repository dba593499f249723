#include "platform/scene/bitmap_row.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace scene {

namespace {

void swap_red_blue_bytewise(const uint8_t* rgba, int pixels, uint8_t* bgr) {
    for (int x = 0; x < pixels; ++x) {
        bgr[3 * x] = rgba[4 * x + 2];
        bgr[3 * x + 1] = rgba[4 * x + 1];
        bgr[3 * x + 2] = rgba[4 * x];
    }
}

#if defined(__x86_64__)
// Four pixels a step with one byte shuffle: several times faster than byte by byte, which
// mattered for pictures of millions of pixels. Each step stores 16 bytes of which the last 4
// are overwritten by the next step; the last pixels go byte by byte so that nothing is written
// past the row.
__attribute__((target("ssse3"))) void swap_red_blue_shuffled(const uint8_t* rgba, int pixels, uint8_t* bgr) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= pixels; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr + 3 * x), _mm_shuffle_epi8(four, order));
    }
    swap_red_blue_bytewise(rgba + 4 * x, pixels - x, bgr + 3 * x);
}
#endif

}  // namespace

std::size_t bitmap_row_bytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

void rgba_to_bgr(const uint8_t* rgba, int pixels, uint8_t* bgr) {
#if defined(__x86_64__)
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles)
        swap_red_blue_shuffled(rgba, pixels, bgr);
    else
        swap_red_blue_bytewise(rgba, pixels, bgr);
#else
    swap_red_blue_bytewise(rgba, pixels, bgr);
#endif
}

void rgba_to_bitmap_row(const uint8_t* rgba, int width, uint8_t* row) {
    rgba_to_bgr(rgba, width, row);
    const std::size_t used = static_cast<std::size_t>(width) * 3;
    std::memset(row + used, 0, bitmap_row_bytes(width) - used);
}

}  // namespace scene
