// The drilling macros of the "mpr" writer: a vertical macro for the top face, a horizontal one
// for the four edges, and for the reverse face a universal macro at the end of the main
// program or a vertical one in the separate reverse program.
#include "cnc/config/config.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_coordinates.h"
#include "cnc/formats/mpr_exporter.h"
#include "cnc/formats/mpr_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr std::string_view crlf = "\r\n";

std::string macro_head(std::string_view name) {
    std::string text(crlf);
    text += name;
    text += crlf;
    return text;
}

std::string drill_tail(IDrillCNC& drill, TSide side, bool reverse_separate) {
    const TExportMprScheme& s = mpr_scheme_record;
    return s.esDrillHP + s.esDrillSP + s.esDrillYVE +
           fill_template(s.esDrillWW, {mpr_text(drill.get_tool().tool_idt)}) + s.esDrillASG +
           fill_template(s.esDrillKAT, {mpr_drill_category(side, reverse_separate)}) +
           fill_template(s.esDrillMNM, {mpr_text(drill.get_name())}) + s.esDrillORI +
           fill_template(s.esDrillMX, {bool_code(drill.get_glueEndX())}) + s.esDrillMY + s.esDrillMZ + s.esDrillMXF +
           s.esDrillMYF + s.esDrillMZF + s.esDrillSYA + s.esDrillSYV +
           fill_template(s.esDrillKO, {reference_corner_code(drill)}) + std::string(crlf);
}

// at: x and y as the macro writes them.
std::string vertical_macro(IDrillCNC& drill, const float2& at) {
    const TExportMprScheme& s = mpr_scheme_record;
    return macro_head("<102 \\BohrVert\\") + fill_template(s.esDrillXA, {mpr_number(at.x)}) +
           fill_template(s.esDrillYA, {mpr_number(at.y)}) +
           fill_template(s.esDrillBM, {mpr_speed_immersion_code(drill.get_speed_immersion())}) +
           fill_template(s.esDrillTI, {mpr_number(drill.get_depth())}) +
           fill_template(s.esDrillDU, {mpr_number(drill.get_diameter())}) + s.esDrillAN + s.esDrillMI + s.esDrillS_ +
           s.esDrillAB + fill_template(s.esDrillWI, {"0"}) + s.esDrillZT + s.esDrillRM + s.esDrillVW;
}

std::string horizontal_macro(IDrillCNC& drill, TSide side) {
    const TExportMprScheme& s = mpr_scheme_record;
    // The height always from the plate's origin: the corner only moves a point across the face.
    const float3 at = drill_point(drill);
    const double z = drill.get_origin_point().z;
    return macro_head("<103 \\BohrHoriz\\") + s.esDrillMI + fill_template(s.esDrillXA, {mpr_number(at.x)}) +
           fill_template(s.esDrillYA, {mpr_number(at.y)}) + fill_template(s.esDrillZA, {mpr_number(z)}) +
           fill_template(s.esDrillDU, {mpr_number(drill.get_diameter())}) +
           fill_template(s.esDrillTI, {mpr_number(drill.get_depth())}) + s.esDrillANA +
           fill_template(s.esDrillBM, {mpr_drill_direction_code(side, from_plate_origin())}) + s.esDrillAN +
           s.esDrillAB + s.esDrillBM2 + s.esDrillZT + s.esDrillRM + s.esDrillVW;
}

std::string universal_macro(IDrillCNC& drill, const float2& at) {
    const TExportMprScheme& s = mpr_scheme_record;
    return macro_head("<131 \\UfluBohr\\") + fill_template(s.esDrillXA, {mpr_number(at.x)}) +
           fill_template(s.esDrillYA, {mpr_number(at.y)}) +
           fill_template(s.esDrillDU, {mpr_number(drill.get_diameter())}) + fill_template(s.esDrillWI, {"90"}) +
           fill_template(s.esDrillTI, {mpr_number(drill.get_depth())}) + s.esDrillAB + s.esDrillF_;
}

// A point of the reverse face as the machine sees it, the panel turned over about its width.
// Measured from the plate's origin it counts from the other end of the length; measured from
// its own corner it stays, and the exchanged corner code turns it over.
float2 from_below(IDrillCNC& drill) {
    const float3 p = drill_point(drill);
    if (!from_plate_origin()) return {p.x, p.y};
    return {plate_size.x - p.x, p.y};
}

}  // namespace

void CMPR::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) { write_drill(drill); });
}

void CMPR::write_drill(IDrillCNC& drill) {
    if (drill.get_depth() < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;
    const TSide side = drill.get_workingSide();
    const bool separate = GetConfig()->get_reverse_export_as_separate();
    std::string macro;
    switch (side) {
        case Side0: {
            const float3 p = drill_point(drill);
            macro = vertical_macro(drill, {p.x, p.y});
            break;
        }
        case Side1:
        case Side2:
        case Side3:
        case Side4: macro = horizontal_macro(drill, side); break;
        case Side5:
            macro = separate ? vertical_macro(drill, from_below(drill)) : universal_macro(drill, from_below(drill));
            break;
        default: warn_work_left_out(drill, "mpr", "drilling on an unknown face not machined"); return;
    }
    fWorks.of(side, separate) += macro + drill_tail(drill, side, separate);
}
