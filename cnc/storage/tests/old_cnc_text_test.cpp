/*
 * Checks the cipher behind old stored CNC texts and the decoder built on it. A key is made from
 * key text, single 8-byte blocks are enciphered and deciphered back, and whole texts of any length
 * keep their length. Stored texts that carry an XML declaration pass through unchanged, and any
 * other text is deciphered.
 */
#include <gtest/gtest.h>

#include <string>

#include "cnc/storage/new_des.h"
#include "cnc/storage/old_cnc_text.h"
#include "platform/runtime/code_page.h"

namespace {

// One cipher, keyed from old_cnc_key, is shared by every test below, so all cipher texts they
// compare come from the same key.
const NewDes des(NewDes::key_from_text(old_cnc_key));

TEST(NewDes, TheKeyIsTheFirstFifteenBytesOfTheKeyText) {
    const NewDes::Key key = NewDes::key_from_text(old_cnc_key);
    EXPECT_EQ(key[0], 0x5B);
    EXPECT_EQ(key[1], 0x0A);
    EXPECT_EQ(key[14], 0xF8);
    // A braced key text shorter than the key gives its single byte first and zero in the next
    // place.
    EXPECT_EQ(NewDes::key_from_text("{01}")[0], 0x01);
    EXPECT_EQ(NewDes::key_from_text("{01}")[1], 0x00);
}

TEST(NewDes, BlocksDecipherToWhatWasEnciphered) {
    NewDes::Block block = {'P', 'r', 'o', 'g', 'r', 'a', 'm', '1'};
    const NewDes::Block plain = block;
    des.encipher_block(block);
    EXPECT_NE(block, plain);
    des.decipher_block(block);
    EXPECT_EQ(block, plain);
    // Another key gives another cipher text.
    NewDes::Block other = plain;
    NewDes(NewDes::key_from_text("{00000000000000000000000000000001}")).encipher_block(other);
    NewDes::Block again = plain;
    des.encipher_block(again);
    EXPECT_NE(other, again);
}

TEST(NewDes, TextsOfAnyLengthKeepTheirLengthAndComeBack) {
    const std::string text = "<?xml version=\"1.0\"?><cnc><comment>Półka</comment></cnc> and more";
    // Lengths 0 to 40 cover the empty text, texts shorter than one block, whole blocks and a
    // partial last block. Every cipher must keep the plain length and decipher back.
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string plain = text.substr(0, n);
        const std::string cipher = des.encipher_cts(plain);
        ASSERT_EQ(cipher.size(), n);
        if (n >= 4) {
            EXPECT_NE(cipher, plain) << n;
        }
        EXPECT_EQ(des.decipher_cts(cipher), plain) << n;
    }
    // Chaining: equal blocks encipher differently.
    const std::string cipher = des.encipher_cts(std::string(16, 'A'));
    // Sixteen equal letters make two equal plain blocks, so differing halves show that each block
    // depends on the one before.
    EXPECT_NE(cipher.substr(0, 8), cipher.substr(8, 8));
}

TEST(OldCncText, XmlPassesUnchangedAndAnythingElseIsDeciphered) {
    // The declaration is found after other text and in any letter case, and such texts are
    // returned as given.
    for (const std::string xml : {"<?xml version=\"1.0\"?><cnc/>", "junk <?XML Version='1.0'?>", "<?Xml VERSION"})
        EXPECT_EQ(decode_old_cnc_text(xml), xml);

    // Stored as text of code page 1250: every cipher byte survives as a character.
    const std::string plain = rt::utf8_to_code_page("<cnc><comment>Żółw</comment></cnc>", rt::CodePage::windows_1250);
    const std::string stored = rt::code_page_to_utf8(des.encipher_cts(plain), rt::CodePage::windows_1250);
    // The decoder runs under the code page the cipher bytes were stored in, so the stored
    // characters map back to exactly those bytes.
    rt::set_system_code_page(rt::CodePage::windows_1250);
    EXPECT_EQ(decode_old_cnc_text(stored), "<cnc><comment>Żółw</comment></cnc>");
    EXPECT_EQ(encode_cnc_text("any"), "any");
    EXPECT_TRUE(to_code_page_bytes("", rt::CodePage::windows_1252).bytes.empty());
    EXPECT_EQ(to_code_page_bytes("ł", rt::CodePage::windows_1250).bytes, "\xB3");
}

}  // namespace
