#pragma once
// The numbers, codes and texts of a HOP program. Numbers are rounded at the seventh decimal and
// written with the scheme's pattern, "." as the decimal separator.
#include <string>
#include <string_view>

#include "cnc/model/model_enums.h"
#include "cnc/model/tool_record.h"

// A name or other user text in a line (line_text): the part name also stands between single
// quotes, so a quote in it becomes "_" as well.
std::string hop_text(std::string_view text);

std::string hop_number(double value);
// Empty for a value that is not defined (NaN).
std::string hop_optional_number(double value);

// The reference corner: aLB "1", aRB "3", aRT "5", aLT "7".
std::string hop_corner_code(TCorner corner);
// The corner of a drilling in the separate reverse program, where the panel lies turned over:
// left and right change places ("3", "1", "7", "5").
std::string hop_mirrored_corner_code(TCorner corner);
// The tool's first machine parameter when it has one, else "20" through and "10" blind.
std::string hop_drilling_kind(const TTool& tool, bool through);
// The edge a horizontal drilling enters: Side1 "0", Side2 "90", Side3 "180", Side4 "270".
std::string hop_edge_angle(TSide side);
// The side of the panel a saw cut along X starts from: left corners "1", right corners "3".
std::string hop_x_side_code(TCorner corner);
// The same along Y: bottom corners "1", top corners "5".
std::string hop_y_side_code(TCorner corner);
