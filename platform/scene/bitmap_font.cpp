/*
 * Lays out UTF-8 text as textured quads from a font's glyph table and its shared atlas image.
 * layout decodes the text and advances a pen along each line. It shifts each finished line for
 * horizontal alignment, then shifts all quads for vertical alignment. Texture coordinates are the
 * glyph rectangles divided by the atlas size. changed stamps a new revision from next_revision;
 * set_atlas alone does not.
 */
#include "platform/scene/bitmap_font.h"

#include <algorithm>

#include "platform/scene/revision.h"

namespace scene {

const Glyph* BitmapFont::find(char32_t c) const {
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

const RgbaImage& BitmapFont::atlas() const {
    static const RgbaImage none;
    // A static empty image lets callers read a width and height even before any atlas is set.
    return _atlas ? *_atlas : none;
}

// Copies of the font share the image through the pointer. Setting a new atlas replaces only this
// font's pointer, so copies made earlier keep the old image.
void BitmapFont::set_atlas(RgbaImage image) { _atlas = std::make_shared<const RgbaImage>(std::move(image)); }

void BitmapFont::changed() { _revision = next_revision(); }

std::vector<GlyphQuad> BitmapFont::layout(std::string_view text, HAlign h, VAlign v) const {
    const std::u32string codes = decode_utf8(text);
    std::vector<GlyphQuad> quads;
    // At least 1, so an unset atlas of size zero causes no division by zero below.
    const float atlas_w = static_cast<float>(std::max(1, atlas().width));
    const float atlas_h = static_cast<float>(std::max(1, atlas().height));
    float pen_y = 0;  // base line of the current line
    std::size_t line_start = 0;
    float pen_x = 0;
    auto finish_line = [&] {
        // Right alignment moves the line left by its whole advance, centre by half: a line of
        // advance 40 shifts by -20 when centred.
        const float shift = h == HAlign::left ? 0 : h == HAlign::centre ? -pen_x / 2 : -pen_x;
        for (std::size_t i = line_start; i < quads.size(); ++i) {
            quads[i].x0 += shift;
            quads[i].x1 += shift;
        }
        line_start = quads.size();
        pen_x = 0;
    };
    for (char32_t c : codes) {
        if (c == U'\n') {
            finish_line();
            // Lines go downward because y points up; a newline adds no quad itself.
            pen_y -= line_height;
            continue;
        }
        const Glyph* g = find(c);
        if (!g) continue;
        // A glyph with no pixels, such as a space, adds no quad but still advances the pen.
        if (g->width > 0 && g->height > 0) {
            const float x0 = pen_x + g->left;
            const float y1 = pen_y + g->top;
            // v0 comes from the rectangle's lower atlas row (y + height) and v1 from its upper
            // one, because atlas rows count downward while text y counts up.
            quads.push_back({x0, y1 - static_cast<float>(g->height), x0 + static_cast<float>(g->width), y1,
                             static_cast<float>(g->x) / atlas_w, static_cast<float>(g->y + g->height) / atlas_h,
                             static_cast<float>(g->x + g->width) / atlas_w, static_cast<float>(g->y) / atlas_h});
        }
        pen_x += g->advance;
    }
    finish_line();
    // From the first line's base line to the alignment line.
    const float block_bottom = pen_y - descent;
    // The block spans from ascent above the first base line to descent below the last. With ascent
    // 12, descent 4 and two lines of height 16, top is 12 and bottom -20, so centring shifts the
    // quads by +4.
    const float block_top = ascent;
    float shift = 0;
    switch (v) {
        case VAlign::top: shift = -block_top; break;
        case VAlign::centre: shift = -(block_top + block_bottom) / 2; break;
        case VAlign::bottom: shift = -block_bottom; break;
    }
    for (GlyphQuad& q : quads) {
        q.y0 += shift;
        q.y1 += shift;
    }
    return quads;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte is classed by its top bits. Continuation bytes 0x80-0xBF and bytes 0xF8
        // and up get -1. Only lead and continuation bits are checked here, so overlong forms and
        // surrogate values decode as they stand.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // The whole sequence must fit: i + extra < size means its last continuation byte exists.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is consumed, so the bytes after it are decoded afresh.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace scene
