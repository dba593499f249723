#pragma once
// A path element whose points coincide has no shape a tool can follow: it has no direction, so
// a kerf, a compensation or an arc through it cannot be computed (NaN in a machine file), and a
// machine asked to cut it may stop. Its start and end are one point, so a path goes on without it.
#include <string>

#include "cnc/model/path_interfaces.h"

// Below this (millimetres) two points of a path element are one.
inline constexpr double shape_tolerance = 1e-6;

// What makes the element shapeless ("zero-length line", "zero-radius arc", "arc of no sweep",
// "Bezier curve of coincident points"); empty when it has a shape, and for the path groups, which
// answer as segments too. Read from the origin values the writers use.
std::string shapeless_reason(ISegmentCNC& segment);
