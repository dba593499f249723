/*
 * Tests conversion between UTF-8 and the two supported single-byte Windows code pages, and the
 * layer that encodes and decodes text with an optional byte order mark. It also covers parsing
 * code page names, the fallback from invalid UTF-8 to the system code page, and UTF-16 surrogate
 * handling.
 */
#include "platform/runtime/code_page.h"

#include <gtest/gtest.h>

#include "platform/runtime/text_encoding.h"

namespace rt {
namespace {

// All 256 byte values, undefined slots included, must decode and encode back to themselves, so no
// byte is lost in either page.
TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (CodePage page : {CodePage::windows_1250, CodePage::windows_1252})
        EXPECT_EQ(utf8_to_code_page(code_page_to_utf8(all, page), page), all) << static_cast<int>(page);
}

TEST(CodePage, MapsCharactersAndReplacesMissingOnesWithQuestionMarks) {
    struct Case {
        CodePage page;
        const char* utf8;
        const char* bytes;
    };
    // A character the page lacks becomes one "?". That holds for a whole multi-byte character,
    // including a four-byte one, while each malformed byte also gives its own "?".
    const Case cases[] = {
        {CodePage::windows_1250, "\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xB3\xF3" "d\x9F"},  // łódź
        {CodePage::windows_1252, "\xC5\x82\xC3\xB3" "d\xC5\xBA", "?\xF3" "d?"},
        {CodePage::windows_1250, "\xE2\x82\xAC", "\x80"},                  // € in both
        {CodePage::windows_1252, "\xE2\x82\xAC", "\x80"},
        {CodePage::windows_1252, "\xC5\x92", "\x8C"},                      // Œ only in 1252
        {CodePage::windows_1250, "\xC5\x92", "?"},
        {CodePage::windows_1250, "\xCB\x99", "\xFF"},                      // ˙ sits in the last slot
        {CodePage::windows_1250, "\xC2\x81", "\x81"},                      // an undefined slot
        {CodePage::windows_1250, "a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80", "a?b?"},  // 中 and an emoji
        {CodePage::windows_1250, "\xFF\xC3", "??"},                        // malformed UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_to_code_page(c.utf8, c.page), c.bytes) << c.utf8;
        // Only cases without "?" are converted back, since a replacement cannot be undone.
        if (std::string(c.bytes).find('?') == std::string::npos) {
            EXPECT_EQ(code_page_to_utf8(c.bytes, c.page), c.utf8) << c.utf8;
        }
    }
}

// A bare number, a CP prefix or a Windows- prefix is accepted, and only the two supported pages
// parse. Empty text, other pages, a lone prefix and extra digits give nullopt.
TEST(CodePage, NamesFromTheEnvironment) {
    EXPECT_EQ(parse_code_page("1252"), CodePage::windows_1252);
    EXPECT_EQ(parse_code_page("CP1250"), CodePage::windows_1250);
    EXPECT_EQ(parse_code_page("Windows-1252"), CodePage::windows_1252);
    for (const char* bad : {"", "1251", "utf-8", "cp", "12520"}) EXPECT_EQ(parse_code_page(bad), std::nullopt) << bad;
}

// Each encoding is decoded with ansi assumed. A byte order mark overrides the assumption, and
// decoded.encoding reports the form that was found. The plain ansi case round-trips only because
// code page 1250 holds the test character.
TEST(TextEncoding, AByteOrderMarkDecidesOverTheAssumedEncoding) {
    set_system_code_page(CodePage::windows_1250);
    const std::string text = "\xC5\x82 x";  // "ł x"
    for (TextEncoding enc : {TextEncoding::ansi, TextEncoding::utf8_bom, TextEncoding::utf16le_bom,
                             TextEncoding::utf16be_bom}) {
        const DecodedText decoded = decode_text(encode_text(text, enc), TextEncoding::ansi);
        EXPECT_EQ(decoded.text, text) << static_cast<int>(enc);
        EXPECT_EQ(decoded.encoding, enc);
    }
    // The UTF-16BE mark is FE FF, and each unit follows high byte first.
    EXPECT_EQ(encode_text("a", TextEncoding::utf16be_bom), std::string("\xFE\xFF\0a", 4));
    EXPECT_EQ(decode_text("\xC5\x82", TextEncoding::utf8).text, "\xC5\x82");
}

// Bytes that are not valid UTF-8 under a utf8 assumption are decoded in the system code page and
// reported as ansi.
TEST(TextEncoding, Utf8ThatIsNotUtf8IsReadInTheCodePage) {
    set_system_code_page(CodePage::windows_1250);
    const DecodedText decoded = decode_text("\xB3\xF3" "d\x9F", TextEncoding::utf8);
    EXPECT_EQ(decoded.text, "\xC5\x82\xC3\xB3" "d\xC5\xBA");
    EXPECT_EQ(decoded.encoding, TextEncoding::ansi);
}

// A character beyond the basic plane is written as a surrogate pair, each unit low byte first,
// after the FF FE mark.
TEST(TextEncoding, Utf16KeepsCharactersBeyondTheBasicPlane) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string utf16(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6));
    EXPECT_EQ(encode_text(emoji, TextEncoding::utf16le_bom), utf16);
    EXPECT_EQ(decode_text(utf16, TextEncoding::ansi).text, emoji);
    // An unpaired surrogate and a cut-off last unit do not vanish.
    EXPECT_EQ(decode_text("\xFF\xFE\x3D\xD8" "A", TextEncoding::ansi).text, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rt
