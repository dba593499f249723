#pragma once
// A program whose own export flag is off (the user answered "No" to exporting it after an edit)
// is still written for its panel, which the host marks for CNC, but holds back every work: the
// file has its frame alone. The export tells the user how many works that left out.
#include <cstdint>

#include "cnc/model/program_interfaces.h"

// The drillings and segments that would be machined with the program's flag on; 0 when it is on.
int32_t works_held_back(IProgramCNC& program);
