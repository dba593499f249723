#include <gtest/gtest.h>

#include "platform/scene/bitmap_font.h"

namespace scene {
namespace {

// Glyphs of 8 x 10 pixels on the base line, 10 apart; ascent 8, descent 2, lines 12 apart.
BitmapFont test_font() {
    BitmapFont font;
    font.ascent = 8;
    font.descent = 2;
    font.line_height = 12;
    font.set_atlas(RgbaImage(64, 16));
    font.glyphs[U'A'] = {0, 0, 8, 10, 1, 8, 10};
    font.glyphs[U'\u00D8'] = {16, 0, 8, 10, 1, 8, 10};
    font.glyphs[U' '] = {0, 0, 0, 0, 0, 0, 10};
    return font;
}

TEST(BitmapFont, TextsAreAlignedOnTheirAlignmentPoint) {
    const BitmapFont font = test_font();
    struct Case {
        HAlign h;
        VAlign v;
        float left, bottom;  // of the first glyph's box
    };
    const Case cases[] = {
        {HAlign::left, VAlign::bottom, 1, 0},        // the descent lies below the base line
        {HAlign::centre, VAlign::bottom, -14, 0},    // "A A" is 30 wide
        {HAlign::right, VAlign::top, -29, -10},      // the ascent reaches the top
        {HAlign::left, VAlign::centre, 1, -5},
    };
    for (const Case& c : cases) {
        const auto quads = font.layout("A A", c.h, c.v);
        ASSERT_EQ(quads.size(), 2u);  // the blank takes room but draws nothing
        EXPECT_FLOAT_EQ(quads[0].x0, c.left);
        EXPECT_FLOAT_EQ(quads[0].y0, c.bottom);
        EXPECT_FLOAT_EQ(quads[1].x0 - quads[0].x0, 20);
    }
}

TEST(BitmapFont, LinesStackDownwardAndUnknownCharactersTakeNoRoom) {
    const BitmapFont font = test_font();
    const auto quads = font.layout("A\n?\u00D8", HAlign::left, VAlign::top);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].y0 - quads[1].y0, 12);
    EXPECT_FLOAT_EQ(quads[1].x0, 1);
    EXPECT_FLOAT_EQ(quads[1].u0, 16.0f / 64);
}

TEST(BitmapFont, Utf8IsDecodedAndBrokenSequencesBecomeReplacements) {
    EXPECT_EQ(decode_utf8("\xC3\x98" "a"), U"\u00D8a");
    EXPECT_EQ(decode_utf8("\xE2\x82\xAC"), U"\u20AC");
    EXPECT_EQ(decode_utf8("\xC3"), U"\uFFFD");
    EXPECT_EQ(decode_utf8("\xC3" "a"), U"\uFFFDa");
}

}  // namespace
}  // namespace scene
