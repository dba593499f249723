/*
 * Case mapping and comparison that bypass the global locale. ASCII letters are folded by
 * arithmetic, and other code points go through towlower_l and towupper_l on one C.UTF-8 locale
 * made on first use. lower_case and upper_case map whole texts, and case_key builds a lowercase
 * key for hashing. compare_ignoring_case walks both texts at once, so either text may switch
 * between ASCII and multi-byte code points at any place.
 */
#include "platform/runtime/text_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/runtime/utf8.h"

namespace rt {
namespace {

// One C.UTF-8 locale object for the wide-character case functions; the global
// locale is never consulted (the UI toolkit changes it at start-up).
locale_t utf8_locale() {
    // If C.UTF-8 cannot be made, this is null, and the mappers below then leave non-ASCII code
    // points unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

template <char32_t (*Map)(char32_t)>
std::string map_code_points(std::string_view text) {
    // Most text is ASCII, which maps byte for byte in place, without decoding.
    std::string out(text);
    std::size_t pos = 0;
    for (; pos < text.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80) break;
        out[pos] = static_cast<char>(Map(byte));
    }
    // All bytes were ASCII, so the mapped copy is the result and nothing was decoded.
    if (pos == text.size()) return out;
    // The copy is cut at the first non-ASCII byte, and the rest is appended below.
    out.resize(pos);
    while (pos < text.size()) {
        if (const auto byte = static_cast<unsigned char>(text[pos]); byte < 0x80) {
            out += static_cast<char>(Map(byte));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // next_code_point moves pos past what it read, so start to pos spans the bytes of this
        // code point.
        const char32_t cp = next_code_point(text, pos);
        if (cp == replacement_character)
            out.append(text.substr(start, pos - start));  // keep malformed bytes as they were
        else
            append_utf8(out, Map(cp));
    }
    return out;
}

}  // namespace

char32_t to_lower(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    const locale_t locale = utf8_locale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale)) : cp;
}

char32_t to_upper(char32_t cp) {
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
    const locale_t locale = utf8_locale();
    return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), locale)) : cp;
}

std::string lower_case(std::string_view text) { return map_code_points<to_lower>(text); }
std::string upper_case(std::string_view text) { return map_code_points<to_upper>(text); }

std::string case_key(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++pos;
        } else {
            append_utf8(key, to_lower(next_code_point(text, pos)));
        }
    }
    return key;
}

int compare_ignoring_case(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Names and keys are mostly ASCII, which compares byte for byte without decoding.
        if (const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
            x < 0x80 && y < 0x80) {
            const unsigned char lx = x >= 'A' && x <= 'Z' ? x + 32 : x;
            const unsigned char ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
            if (lx != ly) return lx < ly ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        // When either side is non-ASCII, both sides decode one code point. For example, "ą"
        // against "b" compares U+0105 with U+0062, so the result is 1.
        const char32_t x = to_lower(next_code_point(a, i));
        const char32_t y = to_lower(next_code_point(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, ignoring case, the longer one sorts after it.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace rt
