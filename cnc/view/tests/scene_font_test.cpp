// Fonts of the 3-D view, rasterised once per family, characters, weight and size and reused.
#include <gtest/gtest.h>

#include "cnc/view/scene_font.h"
#include "platform/scene/qt/qt_bitmap_font.h"

namespace {

bool same_font(const scene::BitmapFont& a, const scene::BitmapFont& b) {
    if (a.pixel_size != b.pixel_size || a.ascent != b.ascent || a.line_height != b.line_height) return false;
    if (a.atlas().width != b.atlas().width || a.atlas().height != b.atlas().height || a.atlas().pixels != b.atlas().pixels)
        return false;
    if (a.glyphs.size() != b.glyphs.size()) return false;
    for (const auto& [code, glyph] : a.glyphs) {
        const scene::Glyph* other = b.find(code);
        if (!other || other->x != glyph.x || other->width != glyph.width || other->advance != glyph.advance)
            return false;
    }
    return true;
}

TEST(SceneFont, AFontOfAnotherSizeWeightOrCharacterSetIsNeverTakenForAnother) {
    const QString digits = scene::character_range(U'0', U'9');
    SceneFont first("Arial", digits);
    first.set_size_points(20);
    const scene::BitmapFont& held = first.font();  // as a text holds it
    const scene::BitmapFont twenty = held;
    const uint64_t drawn = held.revision();

    // Other sizes, weights and characters between, and the first one asked for again.
    SceneFont bold("Arial", digits, true), letters("Arial", scene::character_range(U'A', U'Z'));
    bold.set_size_points(20);
    letters.set_size_points(20);
    first.set_size_points(30);
    EXPECT_FALSE(same_font(bold.font(), twenty));
    EXPECT_FALSE(same_font(letters.font(), twenty));
    EXPECT_FALSE(same_font(held, twenty));  // a text holding the font follows its size
    EXPECT_EQ(held.pixel_size, 40);
    EXPECT_NE(held.revision(), drawn);  // what drew the twenty draws again

    SceneFont again("Arial", digits);
    again.set_size_points(20);
    first.set_size_points(20);
    EXPECT_TRUE(same_font(again.font(), twenty));
    EXPECT_TRUE(same_font(held, twenty));
}

}  // namespace
