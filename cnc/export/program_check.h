#pragma once
// The check a program passes before a writer turns it into a machine file: a machine runs what
// is written, so a plate it cannot take or a work with a value that cannot be computed must
// never reach the file as "NAN" or as an empty number. Every exporting road calls it after the
// program is read and before the exporter writes.
#include <string>

#include "cnc/model/cnc_interfaces.h"
#include "platform/runtime/exception.h"

// The program cannot be machined; the text names the work and the formula (callers name the part).
class EProgramNotMachinable : public Exception {
public:
    using Exception::Exception;
};

// Raises EProgramNotMachinable when the plate size the writers take (plate_size) is not a
// number above 0 and at most 100 m in each direction, or when an element that would be machined is in
// error after check_all_errors.
void check_program_for_export(IProgramCNC& program);
