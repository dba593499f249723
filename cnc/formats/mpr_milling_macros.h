#pragma once
// The contour milling macros of the "mpr" writer: one per contour, naming its first and last
// element, with the tool, feed, correction side and height of the work the contour comes from.
#include <string>
#include <vector>

#include "cnc/formats/mpr_contour.h"

// The macros of every contour of the list, in the order the contours were started.
std::string contour_milling_macros(const std::vector<TKonturEntit>& elements);
// The macro of the contour from first to last.
std::string contour_milling_macro(const TKonturEntit& first, const TKonturEntit& last);
