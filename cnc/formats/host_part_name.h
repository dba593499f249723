#pragma once
// The name a machine program carries for its panel: the host part the program's plate belongs
// to. A program bound to no host part (one read from a file) takes the name of the part it was
// stored with.
#include <string>

#include "cnc/model/program_interfaces.h"

std::string host_part_name(IProgramCNC& program);
