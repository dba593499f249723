#pragma once
// Numbers the top-level panels and the top-level groups holding a CNC panel around the centre
// of the project: low entities (standing on the floor) first in angle order, then the high
// ones (wall units), as the host property "CNC.numbering" ("1", "2", ...).
#include <string>
#include <vector>

#include "base/tapi/type_library.h"

inline constexpr const char* numbering_key = "CNC.numbering";

// An entity's box in metres: minimum and maximum x, minimum and maximum z, minimum y (y is
// vertical). Bottom is overwritten with the level key before sorting.
struct TBox {
    double Left = 0;
    double Right = 0;
    double Back = 0;
    double Front = 0;
    double Bottom = 0;
};

struct TRecEntit {
    ComPtr<IEntity> Entit;
    TBox Box;
    double Alfa = 0;  // degrees, 0 up to 360
};

// The polar angle of the box's centre around the centre of the project, which is half the
// project's size in x and z measured from 0: 0 straight ahead in +z, growing through 90
// (towards -x), 180 (-z) and 270 (+x). 0 for a centre on the project centre.
double part_angle(const TBox& box, double project_size_x, double project_size_z);

// The records in numbering order: level key 2.0 (low) before 0 (high), each in ascending
// angle, ties in collection order.
void sort_for_numbering(std::vector<TRecEntit>& records);

// Rewrites "CNC.numbering" of the project's entities. A failure while clearing or collecting
// shows "ERROR-00384 in edit.cnc.numbering" and the run numbers what it collected. The
// project's modified state is put back on every way out. S_OK, or E_UNEXPECTED on a failure
// outside that step.
HRESULT number_parts(IProject* project);
