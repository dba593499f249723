#pragma once
// Names and comments written into the quoted texts of script statements. Quote marks and
// backslashes become "_" like line breaks (line_text), so a text can neither close its quotes
// early, escape them, nor run into the next statement.
#include <string>
#include <string_view>

std::string script_text(std::string_view text);
