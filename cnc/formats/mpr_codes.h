#pragma once
// The number texts, the codes and the user texts of MPR programs. Numbers use the scheme's pattern with "."
// as the decimal separator; heights are measured up from the machine table, so a depth d
// below the top face is the height T - d.
#include <string>
#include <string_view>

#include "cnc/model/model_enums.h"
#include "cnc/model/work_interfaces.h"

// A name, tool or other user text in a line (line_text): the macros quote values in double
// quotes and comments run between backslashes, so both become "_" as well.
std::string mpr_text(std::string_view text);

// The number with the scheme's pattern.
std::string mpr_number(double value);
// The height above the table of a point at that depth below the top face.
std::string mpr_height(double depth);

// si0 .. siFFF: "", "LS", "SS", "LSL", "SSS".
std::string mpr_speed_immersion_code(TSpeedImmersion speed);
// The direction of a horizontal drilling on Side1 .. Side4; measured from the plate's origin
// corner the two far faces drill in the minus direction.
std::string mpr_drill_direction_code(TSide side, bool from_plate_origin);
// "Bohren vertikal", "Horizontalbohren" or "BohrenUnten".
std::string mpr_drill_category(TSide side, bool reverse_separate);
// corrCentral "NOWRK", corrRight "WRKR", corrLeft "WRKL".
std::string mpr_correction_code(TCorrection correction);
// imDepth "MOD0", imLength "MOD1", imLengthAndSave "MOD2".
std::string mpr_insert_mode_code(TInsertMode mode);
// By the sign and size of the swept angle: "1" and "0" up to half a turn, "3" and "2" beyond;
// empty for 0 and NaN.
std::string mpr_arc_direction_code(double angle);

// The work's corner, "0" to "3" from aLB to aLT; on the reverse face of a separate reverse
// program the panel lies turned over, so left and right are exchanged.
std::string corner_code(ILeafCNC& work);
