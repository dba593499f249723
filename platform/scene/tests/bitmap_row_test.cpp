#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/scene/bitmap_row.h"

namespace scene {
namespace {

// Every width around the four-pixel steps and a long odd one: blue, green, red of each pixel,
// the padding zeros, and not a byte written past the row.
TEST(BitmapRow, HoldsBlueGreenRedPaddedWithZerosAndNothingBeyond) {
    for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 761}) {
        std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 5 + 1);
        const std::size_t bytes = bitmap_row_bytes(width);
        EXPECT_EQ(bytes % 4, 0u);
        EXPECT_LT(bytes - static_cast<std::size_t>(width) * 3, 4u);
        constexpr uint8_t untouched = 0xAA;
        std::vector<uint8_t> row(bytes + 16, untouched);
        rgba_to_bitmap_row(rgba.data(), width, row.data());
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
            const uint8_t* b = &row[static_cast<std::size_t>(x) * 3];
            ASSERT_TRUE(b[0] == p[2] && b[1] == p[1] && b[2] == p[0]) << "width " << width << ", pixel " << x;
        }
        for (std::size_t i = static_cast<std::size_t>(width) * 3; i < bytes; ++i)
            EXPECT_EQ(row[i], 0) << "width " << width;
        for (std::size_t i = bytes; i < row.size(); ++i) EXPECT_EQ(row[i], untouched) << "width " << width;
    }
}

}  // namespace
}  // namespace scene
