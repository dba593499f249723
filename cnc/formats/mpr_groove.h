#pragma once
// The groove macro of the "mpr" writer: a straight saw cut from its start to its end point.
#include <string>

#include "cnc/model/path_interfaces.h"

std::string groove_text(ILineCNC& line);
