/*
 * Builds the FMC main program from the added lines, the plate header and the joined face buffers,
 * and builds the reverse program from the same header text with the reverse buffer.
 * BuildProgramText clears all three members and reloads the scheme first. BuildReverseText only
 * reuses what the last main build left, so it must come after it. The path writers append to the
 * Side0 buffer.
 */
#include "cnc/formats/fmc_exporter.h"

#include "cnc/config/config.h"
#include "cnc/export/line_text.h"
#include "cnc/export/preprocessor.h"
#include "cnc/formats/fmc_numbers.h"
#include "cnc/formats/fmc_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr std::string_view crlf = "\r\n";

// The tags' values (part name, project texts) stand inside the scheme's lines.
std::string tag_value(std::string value) { return line_text(value); }

bool reverse_separate() { return GetConfig()->get_reverse_export_as_separate(); }

// The corner the reverse program sees: the panel turned over about its width.
TCorner mirrored_corner(TCorner corner) {
    // Left and right swap while bottom and top stay: aLB and aRB trade places, aRT becomes aLT,
    // and any other corner becomes aRT.
    switch (corner) {
        case aLB: return aRB;
        case aRB: return aLB;
        case aRT: return aLT;
        default: return aRT;
    }
}

// The tool line, with the diameter after it when the tool has no identifier.
std::string tool_text(IDrillCNC& drill) {
    const TExportFmcScheme& scheme = fmc_scheme_record;
    const std::string idt = drill.get_tool().tool_idt;
    // An empty identifier writes "(NULL)" as the tool, followed by a diameter line.
    if (!idt.empty()) return fill_template(scheme.esDrill_IDT, {idt});
    return fill_template(scheme.esDrill_IDT, {"(NULL)"}) +
           fill_template(scheme.esDrill_diameter, {fmc_number(drill.get_diameter())});
}

// Section, coordinates and edge angle of a drilling by its face.
struct TDrillPlace {
    const std::string* section;
    double x, y, z;
    std::string_view angle;
};

// Edge faces Side1 to Side4 use the horizontal section with the edge's own axis set to 0 and an
// angle; for example, Side2 gives (x, 0, z) at "90". Any other face, Side0 and Side5 included,
// uses the vertical section at z 0 with no angle.
TDrillPlace drill_place(TSide side, const float3& p) {
    const TExportFmcScheme& scheme = fmc_scheme_record;
    switch (side) {
        case Side1: return {&scheme.esDrill_section_h, 0, p.y, p.z, "0"};
        case Side2: return {&scheme.esDrill_section_h, p.x, 0, p.z, "90"};
        case Side3: return {&scheme.esDrill_section_h, 0, p.y, p.z, "180"};
        case Side4: return {&scheme.esDrill_section_h, p.x, 0, p.z, "270"};
        default: return {&scheme.esDrill_section_v, p.x, p.y, 0, ""};
    }
}

}  // namespace

std::string CFMC::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    fAddedLines.clear();
    fHeadDescUnitDims.clear();
    fWorks.clear();
    LoadFmcScheme(fmc_scheme_record);

    // The order of calls is the order of the text: paths are written after the drillings, so in
    // the Side0 buffer they follow the top-face drillings.
    write_added_lines();
    write_header();
    write_drillings(*program);
    write_lines(*program);
    write_arcs(*program);
    write_beziers(*program);
    write_setup_groups(*program);
    write_outline_groups(*program);
    // Side5 is left out of the join when it has its own program.
    return fAddedLines + fHeadDescUnitDims + fWorks.joined(reverse_separate());
}

std::string CFMC::BuildReverseText(const ComPtr<IProgramCNC>&) {
    // The settings are read again here, so a change between the two builds changes the answer.
    if (!fWorks.has_reverse_program(reverse_separate())) return {};
    return fAddedLines + fHeadDescUnitDims + fWorks.revers;
}

void CFMC::write_added_lines() {
    fAddedLines = PreprocessorInstance().aplly(fmc_scheme_record.esAdded_lines, tag_value) + std::string(crlf);
}

void CFMC::write_header() {
    const TExportFmcScheme& scheme = fmc_scheme_record;
    const TPreprocessor& tags = PreprocessorInstance();
    fHeadDescUnitDims = scheme.esPlate_section + fill_template(scheme.esPlate_lpx, {fmc_number(plate_size.x)}) +
                        fill_template(scheme.esPlate_lpy, {fmc_number(plate_size.y)}) +
                        fill_template(scheme.esPlate_lpz, {fmc_number(plate_size.z)}) + scheme.esPlate_material +
                        tags.aplly(scheme.esPlate_kom1, tag_value) + tags.aplly(scheme.esPlate_kom2, tag_value) +
                        std::string(crlf);
}

void CFMC::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) { write_drill(drill); });
}

void CFMC::write_drill(IDrillCNC& drill) {
    const TExportFmcScheme& scheme = fmc_scheme_record;
    if (drill.get_depth() < 0) return;
    // A negative depth skips the drilling, and a drilling forced inherited is written only when it
    // is inherited.
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;

    const TSide side = drill.get_workingSide();
    const bool separate = reverse_separate();
    const TDrillPlace place = drill_place(side, drill.get_total_point());
    // Only the separate reverse program sees the panel turned over, so only it gets the mirrored
    // corner.
    const TCorner corner =
        side == Side5 && separate ? mirrored_corner(drill.get_workingCorner()) : drill.get_workingCorner();
    const std::string pattern = ";; %s / %s%s" + scheme.esDrill_lpx + scheme.esDrill_lpy + scheme.esDrill_lpz +
                                scheme.esDrill_ref_corner + "%s" + scheme.esDrill_depth + "%s%s" + scheme.esDrill_WKLXY;
    // The values follow the order of their placeholders: name, comment with its line end, section,
    // x, y, z, corner code, save distance, depth, tool text, WKLK line and angle.
    std::string record =
        fill_template(pattern, {line_text(drill.get_name()), line_text(drill.get_comment()) + std::string(crlf),
                                *place.section, fmc_number(place.x), fmc_number(place.y), fmc_number(place.z),
                                fmc_corner_code(corner), scheme.esDrill_save_distance, fmc_number(drill.get_depth()),
                                tool_text(drill), scheme.esDrill_WKLK, place.angle}) +
        std::string(crlf);
    // A reverse-face drilling kept in the main program is marked with the bottom line filled with
    // 1.
    if (side == Side5 && !separate) record += fill_template(scheme.esDrill_bottom, {"1"});
    fWorks.of(side, separate) += record;
}

ComPtr<IExporter> new_fmc_exporter() { return make_object<CFMC>(); }
