#pragma once
// UTF-8 and UTF-16 code-point helpers. Malformed input never throws: each bad
// byte or unpaired surrogate decodes as U+FFFD, so nothing is silently dropped.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

inline constexpr char32_t replacement_character = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it (one byte on error).
char32_t next_code_point(std::string_view text, std::size_t& pos);

void append_utf8(std::string& out, char32_t code_point);

// Whether every byte belongs to a well-formed character.
bool is_valid_utf8(std::string_view text);

// Number of code points (each malformed byte counts as one).
std::size_t code_point_count(std::string_view text);

// Byte length of the first `count` code points (the whole text when shorter).
std::size_t code_point_prefix(std::string_view text, std::size_t count);

std::string utf16_to_utf8(std::u16string_view text);
std::u16string utf8_to_utf16(std::string_view text);

}  // namespace rt
