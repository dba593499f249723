/*
 * Turns model values into the number texts and fixed codes of MPR macros. Numbers go through the
 * scheme record's float pattern, so the scheme must be loaded before any of these are called.
 * Heights use the plate thickness from plate_size. Each switch maps an enum value to its code and
 * gives a default for the values it does not name.
 */
#include "cnc/formats/mpr_codes.h"

#include <cmath>

#include "cnc/config/config.h"
#include "cnc/export/line_text.h"
#include "cnc/formats/mpr_scheme.h"
#include "cnc/model/export_numbers.h"
#include "cnc/model/program_globals.h"

std::string mpr_text(std::string_view text) { return line_text(text, "\"\\"); }

std::string mpr_number(double value) { return format_export_number(value, mpr_scheme_record.esFormatFloat); }

// For example, a plate of thickness 19 and a depth of 5 give the height text for 14.
std::string mpr_height(double depth) { return mpr_number(plate_size.z - depth); }

std::string mpr_speed_immersion_code(TSpeedImmersion speed) {
    switch (speed) {
        case siSF: return "LS";
        case siFF: return "SS";
        case siSFS: return "LSL";
        case siFFF: return "SSS";
        default: return {};
    }
}

std::string mpr_drill_direction_code(TSide side, bool from_plate_origin) {
    switch (side) {
        case Side1: return "XP";
        case Side2: return "YP";
        case Side3: return from_plate_origin ? "XM" : "XP";
        case Side4: return from_plate_origin ? "YM" : "YP";
        default: return {};
    }
}

std::string mpr_drill_category(TSide side, bool reverse_separate) {
    switch (side) {
        case Side1:
        case Side2:
        case Side3:
        case Side4: return "Horizontalbohren";
        case Side5: return reverse_separate ? "Bohren vertikal" : "BohrenUnten";
        default: return "Bohren vertikal";
    }
}

std::string mpr_correction_code(TCorrection correction) {
    switch (correction) {
        case corrRight: return "WRKR";
        case corrLeft: return "WRKL";
        default: return "NOWRK";
    }
}

std::string mpr_insert_mode_code(TInsertMode mode) {
    switch (mode) {
        case imLength: return "MOD1";
        case imLengthAndSave: return "MOD2";
        default: return "MOD0";
    }
}

std::string mpr_arc_direction_code(double angle) {
    // For example, 90 gives "1", 270 gives "3", -90 gives "0" and -270 gives "2"; exactly 180 or
    // -180 counts as within half a turn.
    const bool within_half_turn = std::fabs(angle) <= 180;
    if (angle > 0) return within_half_turn ? "1" : "3";
    if (angle < 0) return within_half_turn ? "0" : "2";
    return {};
}

std::string corner_code(ILeafCNC& work) {
    // Only a Side5 work in a separate reverse program counts as turned over; a Side5 work kept in
    // the main program keeps its plain code.
    const bool turned_over = work.get_workingSide() == Side5 && GetConfig()->get_reverse_export_as_separate();
    switch (work.get_workingCorner()) {
        case aLB: return turned_over ? "1" : "0";
        case aRB: return turned_over ? "0" : "1";
        case aRT: return turned_over ? "3" : "2";
        case aLT: return turned_over ? "2" : "3";
    }
    // This is reached only for a corner value outside the four cases, and it gives an empty code.
    return {};
}
