#pragma once
// The tool compensation as the ISO path code number: 40 on the path, 41 to the left, 42 to the
// right.
#include <string>

#include "cnc/model/model_enums.h"

std::string iso_compensation_code(TCorrection correction);  // "40", "42", "41"
