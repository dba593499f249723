/*
 * Turns model values into the texts a BPP program writes. Numbers and expression values use the
 * float format of the loaded scheme record, corners come from a per-face table, and corrections
 * use the scheme's texts.
 */
#include "cnc/formats/bpp_codes.h"

#include <array>
#include <limits>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/export/line_text.h"
#include "cnc/formats/bpp_scheme.h"
#include "cnc/model/export_numbers.h"

namespace {

// By face (Side0 .. Side5), then by corner (aLB, aRB, aRT, aLT).
constexpr std::array<std::array<const char*, 4>, 6> face_corner_codes = {{
    {"2", "3", "4", "1"},
    {"3", "", "", "2"},
    {"2", "3", "", ""},
    {"", "2", "3", ""},
    {"", "", "2", "3"},
    {"3", "2", "1", "4"},
}};

}  // namespace

std::string bpp_text(std::string_view text) { return line_text(text, "\""); }

std::string bpp_number(double value) { return format_export_number(value, bpp_scheme_record.esFormatFloat); }

std::string bpp_expression_number(const std::string& expression) {
    return calc_export_number(expression, bpp_scheme_record.esFormatFloat);
}

double bpp_rounded_value(const std::string& expression) {
    // The NaN default stands for an expression without a value, which is then rounded with the
    // scheme's float format like any other.
    const double value = CalculCNC().CalcToFloatDef(expression, std::numeric_limits<double>::quiet_NaN());
    return round_by_format(value, bpp_scheme_record.esFormatFloat);
}

std::string bpp_face_corner_code(TSide side, TCorner corner) {
    const auto s = static_cast<std::size_t>(side);
    const auto c = static_cast<std::size_t>(corner);
    // A side or corner outside the table gives an empty code instead of indexing past the arrays.
    if (s >= face_corner_codes.size() || c >= 4) return {};
    return face_corner_codes[s][c];
}

// Saw cuts and routing paths always use the top face's row of the table.
std::string bpp_corner_code(TCorner corner) { return bpp_face_corner_code(Side0, corner); }

std::string bpp_correction_text(TCorrection correction) {
    switch (correction) {
        case corrCentral: return bpp_scheme_record.esCRC_center;
        case corrRight: return bpp_scheme_record.esCRC_right;
        case corrLeft: return bpp_scheme_record.esCRC_left;
    }
    // Reached only for a value outside the three enumerators; no correction text is written then.
    return {};
}

std::string bpp_arc_direction(double working_angle) { return working_angle < 0 ? "1" : "2"; }
