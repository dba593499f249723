#pragma once
// The oldest stored program texts were enciphered; this reads them. Nothing is enciphered any
// more: encode_cnc_text is the identity, kept as the one place a stored text passes through.
#include <string>
#include <string_view>

#include "platform/runtime/code_page.h"

// The fixed key of the oldest stored programs.
inline constexpr std::string_view old_cnc_key = "{5B0A7C3E9F18D2466A0C3B5E7D91F842}";

// Bytes of a text in one code page, marked with that page.
struct CodePageBytes {
    std::string bytes;
    rt::CodePage page = rt::CodePage::windows_1250;
};

CodePageBytes to_code_page_bytes(std::string_view text, rt::CodePage page);

// The text itself when it holds "<?xml version" (in any letter case); otherwise the text is
// taken as code page 1250 bytes, deciphered, and read back in the system's code page.
std::string decode_old_cnc_text(std::string text);
std::string encode_cnc_text(const std::string& text);

// Whether the text holds "<?xml version" in any letter case.
bool has_xml_declaration(std::string_view text);
