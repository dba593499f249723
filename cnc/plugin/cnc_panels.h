#pragma once
// Which host entities are CNC panels. One test serves both the drawing and the removal of
// works, so every panel that can get a works block is also one whose block is removed.
#include "base/tapi/structure.h"

inline constexpr const char* works_link_key = "CNC.linkToCncChild.works";

// A part that stores a program ("CNC.VER_0003" or the older "CNC.VER_0001") or carries any
// ".block.cnc" mark.
bool is_cnc_panel(INEntity& entity);
// Its "CNC.show_part_works" reads true.
bool shows_part_works(INEntity& entity);
// The property "CNC.show_part_axis" or "CNC.show_part_works" as the panel's toggles write it.
std::string show_flag_text(bool value);
