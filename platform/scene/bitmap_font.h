#pragma once
// A font drawn from a texture: the glyphs rendered once into an atlas image, with the metrics
// that lay a text out. Flat texts measure in font pixels (one unit per atlas pixel) until their
// object's scale turns them into metres. Who fills the atlas is up to the application (a font
// engine of the window toolkit, for instance); the scene only reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/rgba_image.h"

namespace scene {

struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // the glyph's rectangle in the atlas
    float left = 0;     // from the pen position to the rectangle's left side
    float top = 0;      // from the base line up to the rectangle's top
    float advance = 0;  // pen movement to the next glyph
};

enum class HAlign { left, centre, right };
enum class VAlign { top, centre, bottom };

// One glyph placed: its rectangle in text units (y up) and in atlas coordinates (0 to 1).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class BitmapFont {
public:
    float pixel_size = 0;
    float ascent = 0;
    float descent = 0;
    float line_height = 0;
    std::unordered_map<char32_t, Glyph> glyphs;

    // The glyphs' image (empty until one is set). Copies of the font share it: the image of a
    // large font takes megabytes.
    const RgbaImage& atlas() const;
    void set_atlas(RgbaImage image);

    const Glyph* find(char32_t c) const;
    // Changes whenever the application refills the font (another size): drawn texts follow.
    uint64_t revision() const { return _revision; }
    void changed();

    // The quads of a UTF-8 text, lines split at '\n', placed so that the alignment point is the
    // origin. Characters the font lacks take no room.
    std::vector<GlyphQuad> layout(std::string_view text, HAlign h, VAlign v) const;

private:
    std::shared_ptr<const RgbaImage> _atlas;
    uint64_t _revision = 0;
};

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace scene
