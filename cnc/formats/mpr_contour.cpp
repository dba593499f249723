/*
 * Writes the text blocks of MPR contour elements from elements whose coordinates are already
 * number texts. Every block begins with element_head: "$E" and the element number, then the kind,
 * then the X, Y and Z lines. The start point adds the "]" contour line and the corner line, and
 * the arc adds its direction and radius. Each kind closes with fixed zeroed dotted lines, and
 * every line ends in CR LF.
 */
#include "cnc/formats/mpr_contour.h"

#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_scheme.h"
#include "cnc/formats/template_fill.h"

namespace {

constexpr std::string_view crlf = "\r\n";

std::string element_head(const TKonturEntit& element, std::string_view kind) {
    std::string text = "$E" + std::to_string(element.kont_nr);
    text += crlf;
    text += kind;
    text += crlf;
    text += "X=" + element.kont_x;
    text += crlf;
    text += "Y=" + element.kont_y;
    text += crlf;
    text += "Z=" + element.kont_z;
    text += crlf;
    return text;
}

std::string fixed_lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += crlf;
    }
    return text;
}

}  // namespace

std::string contour_reference(const TKonturEntit& element) {
    return std::to_string(element.kont_parent_nr) + ":" + std::to_string(element.kont_nr);
}

std::string contour_start_text(const TKonturEntit& element, const std::string& corner) {
    const std::string corner_line = fill_template(mpr_scheme_record.esMillKO, {corner});
    // The start point opens its contour with "]" and the contour number, for example "]3", before
    // its own "$E" element.
    std::string text = "]" + std::to_string(element.kont_parent_nr);
    text += crlf;
    text += element_head(element, "KP");
    text += corner_line;
    text += fixed_lines({".X=0.000000", ".Y=0.000000", ".Z=0.000000"});
    // The same corner line is repeated with a leading "." after the dotted lines.
    text += "." + corner_line;
    text += crlf;
    return text;
}

std::string contour_line_text(const TKonturEntit& element) {
    return element_head(element, "KL") +
           fixed_lines({".X=0.000000", ".Y=0.000000", ".Z=0.000000", ".WI=0.000000", ".WZ=0.000000"});
}

std::string contour_arc_text(const TKonturEntit& element, double radius) {
    std::string text(crlf);
    text += element_head(element, "KA");
    text += "DS=" + element.kont_ds;
    text += crlf;
    text += "R=" + mpr_number(radius);
    text += crlf;
    text += fixed_lines({".X=0.000000", ".Y=0.000000", ".Z=0.000000", ".I=0.000000", ".J=0.000000", ".DS=0",
                         ".R=0.000000", ".WI=4.712389", ".WO=4.712389", ".WAZ=0.000000"});
    return text;
}
