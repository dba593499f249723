#include "cnc/formats/hop_work_head.h"

std::string hop_separator_line() { return ";" + std::string(44, '-') + "\r\n"; }

std::string hop_work_head(IEntityCNC& work) { return hop_separator_line() + ";" + work.get_name() + "\r\n"; }
