#pragma once
// Text patterns of "like" and "wildcard": "*" any run of characters, "?" one character,
// "[abc]" / "[a-z]" one of a group ("[!...]" none of it). Letters match without regard to case;
// the whole text must match.
#include <string_view>

bool matches_pattern(std::string_view text, std::string_view pattern);
