#pragma once
// The command line of the external converter that turns an XCS script into a PGMX program, and
// how it is split into the program and its arguments. The line is written as the converter's
// platform reads it: the program path and values between double quotes.
#include <string>
#include <string_view>
#include <vector>

struct TExportXcsScheme;

// The quoted converter path, the free parameters as read, then " -t " with the quoted tools
// value, " -i " with the quoted input path and " -o " with the quoted output path. The three
// values are quoted with quoted_argument, so each reaches the converter exactly as it stands.
std::string converter_command_line(const TExportXcsScheme& scheme, std::string_view input, std::string_view output);

// The text between double quotes such that split_command_line gives it back unchanged as one
// argument, whatever quotes, backslashes and blanks it holds.
std::string quoted_argument(std::string_view text);

// The program name runs to the next blank, or between its double quotes when it begins with
// one. The arguments after it are split at blanks and tabs outside double quotes; 2n
// backslashes before a double quote give n backslashes and the quote opens or closes a quoted
// part, 2n + 1 give n backslashes and a literal quote; inside quotes two double quotes give one;
// other backslashes are literal.
std::vector<std::string> split_command_line(std::string_view line);
