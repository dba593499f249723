#pragma once
// The fixed texts and machine codes of the model's enumerations, and the reverse readings.
// The texts are part of file formats ("Tools.txt", machine programs): keep them exact.
#include <string>
#include <string_view>

#include "cnc/model/model_enums.h"

// A value outside an enumeration gives the empty text.
std::string work_type_text(TToolType type);           // "Undefined", "Drill", "Cut", "Milling"
std::string side_text(TSide side);                    // "Front", "Left", "Down", "Right", "Up", "Back"
std::string corner_text(TCorner corner);              // "LB", "RB", "RT", "LT"
std::string correction_text(TCorrection correction);  // "Central", "Right", "Left"
std::string correction_code(TCorrection correction);  // "0", "2", "1": right is 2, left is 1
std::string insert_mode_code(TInsertMode mode);       // "0", "1", "1"
std::string insert_mode_suffix(TInsertMode mode);     // "", "3", "3"
std::string correction_insert_code(TCorrection correction, TInsertMode mode);  // "23" ...
std::string speed_immersion_code(TSpeedImmersion speed);  // "", "SF", "FF", "SFS", "FFF"
std::string yes_no_text(bool value);                  // "Yes" / "No"
std::string bool_code(bool value);                    // "1" / "0"
std::string bool_code_or_empty(bool value);           // "1" / ""
std::string bool_text(bool value);                    // "true" / "false"

// "DRILL", "CUT", "MILLING" in any letter case; anything else ttUndefined.
TToolType work_type_from_text(std::string_view text);
// Exactly "0" to "3"; anything else ttUndefined.
TToolType tool_type_from_code(std::string_view code);
// The Tag numbers of a dialog's side and corner buttons; anything else Side0 / aLB.
TSide side_from_tag(int tag);
TCorner corner_from_tag(int tag);
