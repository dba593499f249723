#pragma once
// User texts (work names and comments, the host's part and project texts, tool texts) as they
// may stand inside one line of a machine file. A line break in a name would end its line, or
// its comment, early and make the rest of the name a machine line of its own; a quote or comment
// mark of the line's own syntax would close its string or comment the same way. Each such
// character becomes "_": nothing is dropped, a plain text comes out byte for byte, and the text
// keeps its length.
#include <string>
#include <string_view>

// Every control character but the tab (CR, LF, and VT, FF, NUL ..., which some readers take as
// the end of a line or of the text) and every character of `unsafe` becomes "_". A tab ends no
// line, and the [Tab] tag puts one into a line on purpose.
std::string line_text(std::string_view text, std::string_view unsafe = {});
void append_line_text(std::string& out, std::string_view text, std::string_view unsafe = {});
