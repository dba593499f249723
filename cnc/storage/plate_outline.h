#pragma once
// The plate outline of a program read from a host part: an outline group following the part's
// contours, placed so that the contours' box starts at the plate origin.
#include "base/tapi/structure.h"
#include "cnc/model/cnc_interfaces.h"

inline constexpr const char* plate_outline_name = "PLATE OUTLINE";
inline constexpr const char* plate_outline_comment = "OUTLINE COMMENT";

// A new group "PLATE OUTLINE" as the program's first child, with one segment per contour
// edge, in the plate's frame (y counted from the far edge: W - y, W the width in plate_size).
// Nil, with no group left in the program, when the contours give no edge.
ComPtr<IOutlineGroupCNC> make_plate_outline(const ComPtr<INContourList>& contours, const ComPtr<IProgramCNC>& program);
