#pragma once
// Reading a Boolean from text: "true" or "false" in any letter case, or an integer (0 is false,
// any other true).
#include <optional>
#include <string_view>

std::optional<bool> try_boolean_text(std::string_view text);
// False for an empty text and for one that is no Boolean text.
inline bool boolean_text_or_false(std::string_view text) { return try_boolean_text(text).value_or(false); }
