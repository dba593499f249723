#pragma once
// Wraps every argument of an argument list in its own parentheses, so that the parser sees a
// chain of "," operators over parenthesised arguments: maxval(1,2) becomes maxval((1),(2)).
#include <string>
#include <string_view>

std::string BracketArguments(std::string_view formula);
