/*
 * Turns the model's enumerations into fixed texts and machine codes by indexing arrays with the
 * enumeration's numeric value, and reads texts, codes and dialog tags back into values.
 * Out-of-range input gives the empty text or a default value.
 */
#include "cnc/model/enum_texts.h"

#include <array>

#include "cnc/model/ascii_case.h"

namespace {

// The value is the array index. A negative value or one at or past N gives "", e.g. side_text with
// 6 on the six-entry array.
template <std::size_t N>
std::string text_of(const std::array<const char*, N>& texts, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : "";
}

}  // namespace

std::string work_type_text(TToolType type) {
    return text_of(std::array{"Undefined", "Drill", "Cut", "Milling"}, type);
}

std::string side_text(TSide side) {
    return text_of(std::array{"Front", "Left", "Down", "Right", "Up", "Back"}, side);
}

std::string corner_text(TCorner corner) { return text_of(std::array{"LB", "RB", "RT", "LT"}, corner); }

std::string correction_text(TCorrection correction) {
    return text_of(std::array{"Central", "Right", "Left"}, correction);
}

// Index 1 (Right) maps to "2" and index 2 (Left) to "1".
std::string correction_code(TCorrection correction) { return text_of(std::array{"0", "2", "1"}, correction); }

// Modes 1 and 2 share code "1", and their suffix is "3".
std::string insert_mode_code(TInsertMode mode) { return text_of(std::array{"0", "1", "1"}, mode); }

std::string insert_mode_suffix(TInsertMode mode) { return text_of(std::array{"", "3", "3"}, mode); }

// E.g. Right with mode 1 gives "2" + "3" = "23"; with mode 0 it gives just "2".
std::string correction_insert_code(TCorrection correction, TInsertMode mode) {
    return correction_code(correction) + insert_mode_suffix(mode);
}

std::string speed_immersion_code(TSpeedImmersion speed) {
    return text_of(std::array{"", "SF", "FF", "SFS", "FFF"}, speed);
}

std::string yes_no_text(bool value) { return value ? "Yes" : "No"; }
std::string bool_code(bool value) { return value ? "1" : "0"; }
std::string bool_code_or_empty(bool value) { return value ? "1" : ""; }
std::string bool_text(bool value) { return value ? "true" : "false"; }

TToolType work_type_from_text(std::string_view text) {
    if (same_text_ascii_case(text, "DRILL")) return ttDrill;
    if (same_text_ascii_case(text, "CUT")) return ttCut;
    if (same_text_ascii_case(text, "MILLING")) return ttMilling;
    return ttUndefined;
}

TToolType tool_type_from_code(std::string_view code) {
    // The digit is cast directly as the enumeration's numeric value, so "10" or " 1" fall to
    // ttUndefined.
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '3') return static_cast<TToolType>(code[0] - '0');
    return ttUndefined;
}

// Tag 0 and any out-of-range tag fall to Side0.
TSide side_from_tag(int tag) { return tag >= 1 && tag <= 5 ? static_cast<TSide>(tag) : Side0; }

TCorner corner_from_tag(int tag) { return tag >= 1 && tag <= 3 ? static_cast<TCorner>(tag) : aLB; }
