#pragma once
// The comment lines of a HOP program: a separator line of 45 characters, and the head of a work,
// the separator followed by the work's name after ";".
#include <string>

#include "cnc/model/entity_interfaces.h"

std::string hop_separator_line();
std::string hop_work_head(IEntityCNC& work);
