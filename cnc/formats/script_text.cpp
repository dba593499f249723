/*
 * Hands line_text both quote marks and the backslash as extra characters to replace.
 */
#include "cnc/formats/script_text.h"

#include "cnc/export/line_text.h"

std::string script_text(std::string_view text) { return line_text(text, "\"'\\"); }
