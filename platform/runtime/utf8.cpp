/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. next_code_point is the single
 * decoder: the counting, prefix, validating and UTF-16 functions all step through text with it.
 * Each malformed byte therefore yields U+FFFD and advances one byte. append_utf8 is the single
 * encoder, and utf16_to_utf8 feeds it.
 */
#include "platform/runtime/utf8.h"

namespace rt {

char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    char32_t cp;
    char32_t min;
    // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, and 0xF5 and above only
    // values past U+10FFFF, so they fall to the error branch below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return replacement_character;
    }
    // A sequence cut off by the text's end counts as one bad lead byte; its remaining bytes are
    // then read alone. For example, E2 82 at the end gives two U+FFFD.
    if (pos + length > text.size()) {
        ++pos;
        return replacement_character;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return replacement_character;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return replacement_character;
    }
    pos += length;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    // Values UTF-8 cannot carry become U+FFFD, so the output stays well-formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = replacement_character;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A decoded U+FFFD is an error only when the input did not itself spell U+FFFD as EF BF
        // BD. A real replacement character in the text is valid.
        if (next_code_point(text, pos) == replacement_character && text.substr(start, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    // Each step consumes one code point or one malformed byte, so pos always grows and the loop
    // ends.
    for (std::size_t pos = 0; pos < text.size(); ++count) next_code_point(text, pos);
    return count;
}

std::size_t code_point_prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    // The returned offset always falls on a character or bad-byte boundary, so cutting the text
    // there splits no well-formed character.
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) next_code_point(text, pos);
    return pos;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. A surrogate without its partner stays as it is.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        append_utf8(out, cp);  // an unpaired surrogate becomes U+FFFD there
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    // One unit per byte is an upper bound, since every character takes at least as many UTF-8
    // bytes as UTF-16 units.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = next_code_point(text, pos);
        // Values past U+FFFF split into a pair: 0x1F600 minus 0x10000 is 0xF600, giving D83D and
        // DE00. next_code_point never returns a surrogate, so smaller values fit one unit.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

}  // namespace rt
