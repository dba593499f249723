/*
 * Builds the separator line, ";" followed by 44 dashes, and a work head: the separator, then ";"
 * and the work's name.
 */
#include "cnc/formats/hop_work_head.h"

#include "cnc/formats/hop_codes.h"

std::string hop_separator_line() { return ";" + std::string(44, '-') + "\r\n"; }

std::string hop_work_head(IEntityCNC& work) { return hop_separator_line() + ";" + hop_text(work.get_name()) + "\r\n"; }
