#pragma once
// The contours of an MPR program: a numbered start point followed by numbered straight and arc
// elements, each a small block of key and value lines. Contours are numbered from 1 in the
// order they are started within a build, their elements from 0 (the start point); the contour
// milling macros refer to an element as "contour:element".
#include <cstdint>
#include <string>

#include "cnc/model/path_interfaces.h"

enum TKonturType { ktKP, ktKL, ktKA };  // start point, straight element, arc element

struct TKonturEntit {
    int32_t kont_parent_nr = 0;  // the contour
    int32_t kont_nr = 0;         // the element within it
    TKonturType kont_type = ktKP;
    std::string kont_x, kont_y, kont_z;  // number texts
    std::string kont_ds;                 // arc direction code; empty for the other kinds
    ComPtr<ISegmentCNC> kont_cut;        // the segment the element comes from
};

// "contour:element".
std::string contour_reference(const TKonturEntit& element);

// corner: the corner code written twice with the scheme's MillKO.
std::string contour_start_text(const TKonturEntit& element, const std::string& corner);
std::string contour_line_text(const TKonturEntit& element);
// radius: distance from the arc's centre to its start.
std::string contour_arc_text(const TKonturEntit& element, double radius);
