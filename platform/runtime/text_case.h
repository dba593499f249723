#pragma once
// Case-insensitive text comparison with the simple one-to-one Unicode case
// mapping ("Ł" matches "ł", "ß" stays itself), independent of the global locale.
#include <string>
#include <string_view>

namespace rt {

char32_t to_lower(char32_t code_point);
char32_t to_upper(char32_t code_point);

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);

// Code-point order of the lower-case forms: <0, 0 or >0.
int compare_ignoring_case(std::string_view a, std::string_view b);
inline bool equal_ignoring_case(std::string_view a, std::string_view b) { return compare_ignoring_case(a, b) == 0; }
// One text for all texts that equal_ignoring_case takes for the same (a key for hashing them):
// the lower-case forms of the code points, a malformed byte as the replacement character.
std::string case_key(std::string_view text);

}  // namespace rt
