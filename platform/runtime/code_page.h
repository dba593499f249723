#pragma once
// The single-byte "system ANSI code page" of machine, scheme and INI files.
// Windows-1250 unless TARVIK_CODEPAGE names 1252. Undefined slots of a page map
// to the C1 control of the same value, so every byte survives a round trip.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class CodePage { windows_1250 = 1250, windows_1252 = 1252 };

// "1252", "cp1252" or "windows-1252" (any case); nullopt for pages we do not have.
std::optional<CodePage> parse_code_page(std::string_view name);

// Read from TARVIK_CODEPAGE on first use; an unknown value keeps the default 1250.
CodePage system_code_page();
void set_system_code_page(CodePage page);

std::string code_page_to_utf8(std::string_view bytes, CodePage page);
// Characters the page lacks (and malformed UTF-8 bytes) become "?".
std::string utf8_to_code_page(std::string_view utf8, CodePage page);

// Whether every character of the text has a byte in the page.
bool code_page_holds(std::string_view utf8, CodePage page);
// The text with each character the page lacks replaced.
std::string replace_outside_code_page(std::string_view utf8, CodePage page, char replacement);

inline std::string ansi_to_utf8(std::string_view bytes) { return code_page_to_utf8(bytes, system_code_page()); }
inline std::string utf8_to_ansi(std::string_view utf8) { return utf8_to_code_page(utf8, system_code_page()); }
inline bool ansi_holds(std::string_view utf8) { return code_page_holds(utf8, system_code_page()); }

}  // namespace rt
