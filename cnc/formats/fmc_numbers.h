#pragma once
// Value texts of FMC records.
#include <string>

#include "cnc/model/cnc_interfaces.h"

// With the scheme's pattern.
std::string fmc_number(double value);
// Speeds: empty when the value cannot be computed.
std::string fmc_speed(double value);
std::string fmc_corner_code(TCorner corner);  // "0", "2", "22", "20"
// ";; name / comment" and its line end, above each record.
std::string fmc_comment_line(IEntityCNC& entity);
