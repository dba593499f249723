#pragma once
// The check a program passes before a writer turns it into a machine file: a machine runs what
// is written, so a plate it cannot take or a work with a value that cannot be computed must
// never reach the file as "NAN" or as an empty number. Every exporting road calls it after the
// program is read and before the exporter writes.
#include <string>

#include "cnc/model/cnc_interfaces.h"
#include "platform/runtime/exception.h"

// No machine takes a panel longer than this (millimetres): a size beyond it is a unit or typing
// error in the host, not a panel, and a work's coordinate beyond it lies off any panel.
inline constexpr double largest_plate_size = 100000;

// The program cannot be machined; the text names the work and the formula (callers name the part).
class EProgramNotMachinable : public Exception {
public:
    using Exception::Exception;
};

// Raises EProgramNotMachinable when the plate size the writers take (plate_size) is not a number
// above 0 and at most largest_plate_size in each direction, when an element that would be
// machined is in error after check_all_errors, or when a work that would be machined has a
// position, end, centre, control point, depth or diameter beyond largest_plate_size.
void check_program_for_export(IProgramCNC& program);
