#pragma once
// Number and code texts of TLF programs. Coordinates carry a reference letter: "I" measures from
// the start of the axis, "F" from its end; "ERROR" marks a corner the face cannot measure from.
#include <string>
#include <string_view>

#include "cnc/model/model_enums.h"

// With the scheme's pattern: 12.5, 600, 0 (for 0.004 with "0.##").
std::string tlf_number(double value);
// Speeds: an empty expression gives NaN, written "0".
std::string tlf_number_or_zero(double value);
// Radii and bulges: up to 15 significant digits (0.414213562373095; 1 for tan 45 degrees).
std::string tlf_full_precision(double value);
// "120.5 F".
std::string tlf_coordinate(double value, std::string_view reference);

std::string x_reference(TCorner corner);           // I F F I
std::string x_reference_mirrored(TCorner corner);  // F I I F
std::string y_reference(TCorner corner);           // I I F F
std::string side3_reference(TCorner corner);       // ERROR F I ERROR
std::string side4_reference(TCorner corner);       // ERROR ERROR F I

std::string immersion_code(TSpeedImmersion speed);  // 0 1 0 3 0
std::string through_code(bool through);             // "2" / "0"

// The bulge of an arc's end vertex: the tangent of a quarter of its angle (degrees).
double arc_bulge(double angle);
