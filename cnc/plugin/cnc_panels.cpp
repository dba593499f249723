/*
 * Reads the host entity properties that decide whether a part is a CNC panel and whether it shows
 * its works; a missing property set reads as empty text.
 */
#include "cnc/plugin/cnc_panels.h"

#include "cnc/storage/boolean_text.h"

namespace {

std::string property(INEntity& entity, const char* key) {
    auto properties = entity.GetProperties();
    return properties ? properties->GetValue(key) : std::string();
}

}  // namespace

bool is_cnc_panel(INEntity& entity, TCncPanelRoad road) {
    if (!supports<INPart>(&entity)) return false;
    // A non-empty value in either stored-program property counts as storing a program.
    const bool stores_program = !property(entity, "CNC.VER_0003").empty() || !property(entity, "CNC.VER_0001").empty();
    return is_cnc_panel_for(road, property(entity, ".block.cnc"), stores_program);
}

bool shows_part_works(INEntity& entity) { return boolean_text_or_false(property(entity, "CNC.show_part_works")); }

// True is written as "-1" and false as "0".
std::string show_flag_text(bool value) { return value ? "-1" : "0"; }
