/*
 * Builds the text of one "<109" groove macro for a line by appending the scheme's groove templates
 * in a fixed order. Templates that carry a value are filled with the line's start and end points,
 * thickness, correction, insert mode, depth, tool, feed, name, X glue flag and reference corner.
 * All other templates are appended as they stand.
 */
#include "cnc/formats/mpr_groove.h"

#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_coordinates.h"
#include "cnc/formats/mpr_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/model/enum_texts.h"

std::string groove_text(ILineCNC& line) {
    const TExportMprScheme& s = mpr_scheme_record;
    const float2 a = start_point(line);
    const float2 b = end_point(line);
    const std::string tool = mpr_text(line.get_tool().tool_idt);
    // The macro opens with an empty line, so its header never runs on from whatever the buffer
    // already ends with.
    std::string text = "\r\n<109 \\Nuten\\\r\n";
    text += fill_template(s.esCutXA, {mpr_number(a.x)}) + fill_template(s.esCutYA, {mpr_number(a.y)}) + s.esCutWI +
            fill_template(s.esCutXE, {mpr_number(b.x)}) + fill_template(s.esCutYE, {mpr_number(b.y)});
    // The thickness key is written only when the line has a thickness expression; with an empty
    // expression the NB line is left out of the macro entirely.
    if (!line.get_thicknesExp().empty()) text += fill_template(s.esCutNB, {mpr_number(line.get_thicknes())});
    text += fill_template(s.esCutRK, {mpr_correction_code(line.get_workingCorrection())}) +
            fill_template(s.esCutEM, {mpr_insert_mode_code(line.get_insertMode())}) + s.esCutAD +
            fill_template(s.esCutTI, {mpr_number(line.get_depth())}) + s.esCutTV + s.esCutMV + s.esCutXY + s.esCutMN +
            s.esCutBL + s.esCutOP + s.esCutAN + fill_template(s.esCutT_, {tool});
    // The feed is handled the same way: without a feed expression the macro has no F_ line.
    if (!line.get_feedSpeedExp().empty()) text += fill_template(s.esCutF_, {mpr_number(line.get_feedSpeed())});
    // The tool identifier fills the WW template here as well as T_ above.
    text += s.esCutMT + s.esCutHU + s.esCutZU + s.esCutHP + s.esCutSP + s.esCutYVE + fill_template(s.esCutWW, {tool}) +
            s.esCutASG + s.esCutKAT + fill_template(s.esCutMNM, {mpr_text(line.get_name())}) + s.esCutORI +
            fill_template(s.esCutMX, {bool_code(line.get_glueEndX())}) + s.esCutMY + s.esCutMZ + s.esCutMXF +
            s.esCutMYF + s.esCutMZF + s.esCutSYA + s.esCutSYV + fill_template(s.esCutKO, {reference_corner_code(line)});
    return text;
}
