#pragma once
// Which host entities the exports take: parts whose ".block.cnc" marks a CNC program ("1" or
// "-1"), and of those the ones not reduced to inherited drillings.
#include "base/tapi/type_library.h"

// The roads that ask which parts are CNC panels, each with its own reading of ".block.cnc".
enum class TCncPanelRoad {
    drawing,  // works are drawn: any mark
    removal,  // works blocks are removed: the mark "1", or a stored program
    exports,  // the exports: the mark "1" or "-1"
};
// Whether a part with that ".block.cnc" text, storing a program ("CNC.VER_0003" or
// "CNC.VER_0001") or not, is a CNC panel on that road.
bool is_cnc_panel_for(TCncPanelRoad road, const std::string& block_cnc, bool stores_program);

// The part's ".block.cnc" is "1" or "-1".
bool carries_cnc_program(IPartEntity& part);
// The entity is such a part and its "CNC.inherited_generator_only" is empty; the part, else nil.
ComPtr<IPartEntity> exportable_part(IEntity* entity);
