#pragma once
// Small text helpers of the calculator.
#include <string>
#include <string_view>

// Without leading and trailing blanks (" " only).
std::string_view trim_blanks(std::string_view text);

// Every occurrence of `from` replaced by `to`, left to right, in one pass.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
