/*
 * Turns numbers, corners and codes into the text pieces of TLF records, formatting numbers with
 * the pattern of the shared scheme record.
 */
#include "cnc/formats/tlf_numbers.h"

#include <array>
#include <cmath>

#include "cnc/formats/tlf_scheme.h"
#include "cnc/model/export_numbers.h"
#include "platform/runtime/float_text.h"

namespace {

// By corner: aLB, aRB, aRT, aLT.
using TCornerTexts = std::array<std::string_view, 4>;

// A corner outside the four gives ERROR instead of reading past the table.
std::string by_corner(const TCornerTexts& texts, TCorner corner) {
    const auto index = static_cast<std::size_t>(corner);
    return index < texts.size() ? std::string(texts[index]) : std::string("ERROR");
}

}  // namespace

// The pattern is taken from tlf_scheme_record, so LoadTlfScheme must run first for the scheme's
// own format to apply.
std::string tlf_number(double value) { return format_export_number(value, tlf_scheme_record.esFormatFloat); }

std::string tlf_number_or_zero(double value) { return std::isnan(value) ? std::string("0") : tlf_number(value); }

std::string tlf_full_precision(double value) {
    static const rt::FormatSettings point;  // "." whatever the module's format
    return rt::float_to_str(value, point);
}

std::string tlf_coordinate(double value, std::string_view reference) {
    return tlf_number(value) + " " + std::string(reference);
}

std::string x_reference(TCorner corner) { return by_corner({"I", "F", "F", "I"}, corner); }
std::string x_reference_mirrored(TCorner corner) { return by_corner({"F", "I", "I", "F"}, corner); }
std::string y_reference(TCorner corner) { return by_corner({"I", "I", "F", "F"}, corner); }
std::string side3_reference(TCorner corner) { return by_corner({"ERROR", "F", "I", "ERROR"}, corner); }
std::string side4_reference(TCorner corner) { return by_corner({"ERROR", "ERROR", "F", "I"}, corner); }

// Only siSF and siSFS have codes of their own; every other speed gives 0.
std::string immersion_code(TSpeedImmersion speed) {
    switch (speed) {
        case siSF: return "1";
        case siSFS: return "3";
        default: return "0";
    }
}

std::string through_code(bool through) { return through ? "2" : "0"; }

// Example: 90 degrees gives tan of 22.5 degrees, about 0.4142, and 180 degrees gives 1.
double arc_bulge(double angle) { return std::tan(angle * 0.017453292519943295 / 4); }
