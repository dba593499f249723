#pragma once
// The numbers, codes and texts of a BPP program. Numbers are rounded at the seventh decimal and
// written with the scheme's pattern, "." as the decimal separator.
#include <string>
#include <string_view>

#include "cnc/model/model_enums.h"

// A name, tool name or other user text in a line (line_text): the macros quote them in double
// quotes, so a double quote in one becomes "_" as well.
std::string bpp_text(std::string_view text);

std::string bpp_number(double value);
// The expression evaluated anew on the CNC calculator and written like a number ("NAN" when it
// has no value); "0" for an empty expression.
std::string bpp_expression_number(const std::string& expression);
// The expression's value as it will be written, NaN when it has none.
double bpp_rounded_value(const std::string& expression);

// The corner of a drilling on its face; empty for a corner that does not lie on that face.
std::string bpp_face_corner_code(TSide side, TCorner corner);
// The corner of a saw cut or a routing path: aLB "2", aRB "3", aRT "4", aLT "1".
std::string bpp_corner_code(TCorner corner);
// The scheme's text of the correction.
std::string bpp_correction_text(TCorrection correction);
// "1" for an arc with a negative working angle, "2" otherwise (also when it has no value).
std::string bpp_arc_direction(double working_angle);
