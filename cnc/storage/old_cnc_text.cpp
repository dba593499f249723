/*
 * Tells plain XML program texts from enciphered ones and deciphers the latter with the fixed old
 * key; storing passes texts through unchanged.
 */
#include "cnc/storage/old_cnc_text.h"

#include "cnc/storage/new_des.h"

namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool has_xml_declaration(std::string_view text) {
    constexpr std::string_view marker = "<?xml version";
    if (text.size() < marker.size()) return false;
    for (std::size_t i = 0; i + marker.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < marker.size() && ascii_lower(text[i + k]) == marker[k]) ++k;
        if (k == marker.size()) return true;
    }
    return false;
}

CodePageBytes to_code_page_bytes(std::string_view text, rt::CodePage page) {
    return {text.empty() ? std::string() : rt::utf8_to_code_page(text, page), page};
}

// By value: the text read back is mostly plain XML, handed on without a copy.
std::string decode_old_cnc_text(std::string text) {
    if (has_xml_declaration(text)) return text;
    // The cipher text arrives as UTF-8 and is turned back into the code page 1250 bytes that get
    // deciphered.
    const CodePageBytes cipher = to_code_page_bytes(text, rt::CodePage::windows_1250);
    const NewDes des(NewDes::key_from_text(old_cnc_key));
    return rt::ansi_to_utf8(des.decipher_cts(cipher.bytes));
}

std::string encode_cnc_text(const std::string& text) { return text; }
