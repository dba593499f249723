#pragma once
// Which host entities are CNC panels, for drawing works and for removing them; the rule is the
// one the exports follow too (is_cnc_panel_for). A panel drawn but not removed by its marks
// still loses its old works block: a new block replaces the one the panel links.
#include "base/tapi/structure.h"
#include "cnc/export/exportable_parts.h"

inline constexpr const char* works_link_key = "CNC.linkToCncChild.works";

// A part that is a CNC panel on that road.
bool is_cnc_panel(INEntity& entity, TCncPanelRoad road);
// Its "CNC.show_part_works" reads true.
bool shows_part_works(INEntity& entity);
// The property "CNC.show_part_axis" or "CNC.show_part_works" as the panel's toggles write it.
std::string show_flag_text(bool value);
