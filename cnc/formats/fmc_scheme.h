#pragma once
// The scheme of the "fmc" writer: every line an FMC program can hold. The writer has no line text
// of its own; it chooses the templates, their order and what fills them. One process-wide record,
// read afresh at the start of every main build.
//
// Every template ends in CR LF. Some take one value by Format ("%s"), some are written as they
// stand (fixed), two go through the bracket tags; the pieces of a drilling record are joined into
// one format string and filled together.
#include <cstdint>
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportFmcScheme : TExportSchemeCommon {
    // esDecimalSeparator (default "'") is read but not used: FMC numbers always use ".".
    int32_t esAdded_lines_counter = 0;
    std::string esAdded_lines;                  // line1 .. lineN, each with its line end; bracket tags
    std::string esPlate_section;                // fixed
    std::string esPlate_lpx;                    // plate length
    std::string esPlate_lpy;                    // plate width
    std::string esPlate_lpz;                    // plate thickness
    std::string esPlate_material;               // fixed
    std::string esPlate_kom1;                   // bracket tags
    std::string esPlate_kom2;                   // bracket tags
    std::string esDrill_section_v;              // inserted as a value: Side0 and Side5
    std::string esDrill_section_h;              // inserted as a value: the edges
    std::string esDrill_lpx;                    // X
    std::string esDrill_lpy;                    // Y
    std::string esDrill_lpz;                    // Z
    std::string esDrill_bottom;                 // "1": after a reverse-face drilling kept in the main program
    std::string esDrill_ref_corner;             // corner code
    std::string esDrill_save_distance;          // inserted as a value
    std::string esDrill_depth;                  // depth
    std::string esDrill_diameter;               // diameter, only for a tool without identifier
    std::string esDrill_IDT;                    // tool identifier or "(NULL)"
    std::string esDrill_WKLK;                   // inserted as a value
    std::string esDrill_WKLXY;                  // edge angle: empty, 0, 90, 180, 270
    std::string esCut_section_point;            // fixed: insert mode by depth
    std::string esCut_section_calculate_point;  // fixed: the other insert modes
    std::string esCut_thicknes;                 // cut width
    std::string esCut_SPX;                      // start x from the plate origin
    std::string esCut_SPY;                      // start y
    std::string esCut_EPX;                      // end x
    std::string esCut_EPY;                      // end y
    std::string esCut_depth_start;              // depth
    std::string esCut_depth_end;                // depth at the end
    std::string esCut_KOR;                      // "40", "42" or "41"
    std::string esCut_IDT;                      // tool identifier
    std::string esCut_speed;                    // feed, empty when it has no value
    std::string esCut_insert_speed;             // insert speed, empty when it has no value
    std::string esCut_kom;                      // comment
    std::string esSetup_section_point;          // fixed
    std::string esSetup_IDT;                    // tool identifier
    std::string esSetup_ref_corner;             // corner code
    std::string essetup_kom;                    // comment
    std::string essetup_KOR;                    // "0", "2" or "1"
    std::string esSetup_X;                      // start x
    std::string esSetup_y;                      // start y
    std::string esSetup_z;                      // plate thickness - depth
    std::string esSetup_ZTYP;                   // fixed: the last line of a setup head
    std::string esSetup_WKZF;                   // feed, empty when it has no value
    std::string esSetup_insert_type;            // fixed
    std::string essetup_end_section;            // fixed
    std::string essetup_end_TYPAB;              // fixed
    std::string essetup_end_TYPAN;              // fixed
    std::string essetup_end_ZTYPAB;             // fixed
    std::string essetup_end_Z;                  // fixed
    std::string esLine_section;                 // fixed
    std::string esLine_ref_corner;              // corner code
    std::string esLine_corner_round;            // fixed
    std::string esLine_epx;                     // end x
    std::string esLine_epy;                     // end y
    std::string esLine_epz;                     // end height
    std::string esArc_section_clock;            // fixed: working angle 0 or below
    std::string esArc_section_anti_clock;       // fixed: working angle above 0
    std::string esArc_ref_corner;               // corner code
    std::string esArc_corner_round;             // fixed
    std::string esArc_middle_point_x;           // centre x
    std::string esArc_middle_point_y;           // centre y
    std::string esArc_radian;                   // radius
    std::string esArc_end_point_x;              // end x
    std::string esArc_end_point_y;              // end y
    std::string esArc_end_point_z;              // end height
};

extern TExportFmcScheme fmc_scheme_record;

// Fills the record from the file named by the settings (section "FMC", key "fmc_scheme").
void LoadFmcScheme(TExportFmcScheme& scheme);
