/*
 * Builds the main and reverse BPP texts of a program. The main build clears the header and face
 * buffers, loads the scheme into the shared record, writes the header, then writes every work into
 * the face buffers before joining them. The reverse build reads only what the last main build left
 * in those buffers, so it must come after it on the same object. The stamp restarts with each main
 * build, while the id counter runs on across builds.
 */
#include "cnc/formats/bpp_exporter.h"

#include "cnc/config/config.h"
#include "cnc/formats/bpp_codes.h"
#include "cnc/formats/bpp_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/float_text.h"

namespace {

constexpr std::string_view crlf = "\r\n";

// The sections after "[PROGRAM]"; they stay empty.
constexpr std::string_view closing_sections =
    "\r\n[VBSCRIPT]\r\n\r\n[MACRODATA]\r\n\r\n[TDCODES]\r\n\r\n[PCF]\r\n\r\n[TOOLING]\r\n\r\n[SUBPROGS]\r\n";

constexpr std::string_view program_section = "[PROGRAM]\r\n";

}  // namespace

std::string CBPP::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    // Without clearing, a second build on this object would append to the first build's text.
    fHeadVarsStart.clear();
    fWorks.clear();
    f_stamp.restart();
    // Every template and number format written below reads from this record, so it must be loaded
    // first.
    LoadBppScheme(bpp_scheme_record);
    // Read once here; write_drill and assemble_text both use this copy.
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();

    // Stamps are handed out in call order, so drillings get lower stamps than saw cuts and paths.
    write_head(*program);
    write_drillings(*program);
    write_lines(*program);
    write_arcs(*program);
    write_beziers(*program);
    write_setup_groups(*program);
    write_outline_groups(*program);
    return assemble_text();
}

std::string CBPP::BuildReverseText(const ComPtr<IProgramCNC>&) {
    // The setting is read again, while the buffers still hold what the last main build sorted
    // under its own reading.
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();
    return assemble_reverse();
}

void CBPP::write_head(IProgramCNC& program) {
    const TExportBppScheme& scheme = bpp_scheme_record;
    std::string& head = fHeadVarsStart;
    head += "[HEADER]";
    head += crlf;
    head += scheme.esHeadTYPE + scheme.esHeadVER;
    head += crlf;
    head += "[DESCRIPTION]";
    head += crlf;
    head += "|";
    // With the description switched off, the line holds only the "|".
    if (scheme.ecDesvription_on) head += bpp_text(program.get_name());
    head += crlf;
    head += "[VARIABLES]";
    head += crlf;
    head += fill_template(scheme.esvarLPX, {bpp_number(plate_size.x)});
    head += fill_template(scheme.esvarLPY, {bpp_number(plate_size.y)});
    head += fill_template(scheme.esvarLPZ, {bpp_number(plate_size.z)});
    // These lines are copied as the scheme holds them; only the three plate sizes above are filled
    // in.
    for (const std::string* line :
         {&scheme.esvarORLST, &scheme.esvarSIMMETRY, &scheme.esvarTLCHK, &scheme.esvarTOOLING, &scheme.esvarCUSTSTR,
          &scheme.esvarFCN, &scheme.esvarXCUT, &scheme.esvarYCUT, &scheme.esvarJIGTH, &scheme.esvarCKOP,
          &scheme.esvarUNIQUE, &scheme.esvarMATERIAL, &scheme.esvarPUTLST, &scheme.esvarOPPWKRS,
          &scheme.esvarUNICLAMP, &scheme.esvarCHKCOLL, &scheme.esvarWTPIANI, &scheme.esvarCOLLTOOL,
          &scheme.esvarCALCEDTH, &scheme.esvarENABLELABEL, &scheme.esvarLOCKWASTE, &scheme.esvarLOADEDGEOPT,
          &scheme.esvarITLTYPE, &scheme.esvarRUNPAV, &scheme.esvarFLIPEND, &scheme.esvarENABLEMACHLINKS,
          &scheme.esvarENABLEPURSUITS, &scheme.esvarENABLEFASTVERTBORINGS, &scheme.esvarFASTVERTBORINGSVALUE})
        head += *line;
    head += crlf;
}

void CBPP::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) {
        // A depth that cannot be computed is no depth to drill to.
        if (drill.get_depth() >= 0) write_drill(drill);
    });
}

void CBPP::write_drill(IDrillCNC& drill) {
    // A drilling that must be inherited is skipped unless it really is inherited.
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;
    // The id is taken only after that check, so a skipped drilling uses no number.
    const std::string id = rt::int_to_str(++f_id);

    const float3 at = drill.get_total_point();
    const std::string x = bpp_number(at.x), y = bpp_number(at.y), z = bpp_number(at.z);
    const std::string diameter = bpp_number(drill.get_diameter());
    const bool through = drill.get_through();
    // A through drilling writes a fixed depth of 5 instead of its own.
    const std::string depth = through ? bpp_number(5) : bpp_number(drill.get_depth());
    const std::string through_flag = bool_code(through);
    const TSide side = drill.get_workingSide();
    const std::string corner = bpp_face_corner_code(side, drill.get_workingCorner());
    const std::string tool = bpp_text(drill.get_tool().tool_name);

    // From above (the top face, or the reverse face in its own program): the evaluated values.
    const auto from_above = [&] {
        // The through flag is passed twice, as the template's arguments require.
        return fill_template(bpp_scheme_record.esDrillBG, {f_stamp.next(), "0", corner, x, y, depth, diameter,
                                                           through_flag, id, tool, through_flag, "BG"});
    };
    // From an edge or from below: depth and diameter evaluated anew, after the tool call has made
    // the tool's size known to them.
    const auto sideways = [&](const std::string& pattern, const std::string& face, const std::string& a,
                              const std::string& b, const std::string& macro) {
        drill.get_tool();
        const std::string depth_value = bpp_expression_number(drill.get_depth_expression());
        const std::string diameter_value = bpp_expression_number(drill.get_diameter_expression());
        return fill_template(pattern, {f_stamp.next(), face, corner, a, b, depth_value, diameter_value, through_flag,
                                       id, tool, macro});
    };

    // The buffer is chosen first, so the rem line always lands in the same buffer as its macro.
    std::string& buffer = fWorks.of(side, f_reverse_separate);
    buffer += "rem - " + bpp_text(drill.get_name()) + std::string(crlf);
    const TExportBppScheme& scheme = bpp_scheme_record;
    switch (side) {
        case Side0: buffer += from_above(); return;
        case Side5:
            // For example, with the separate setting off, a reverse-face drill at x=10, y=20
            // becomes a "BV" macro with those coordinates, its depth and diameter evaluated anew.
            buffer += f_reverse_separate ? from_above() : sideways(scheme.esDrillBV, "5", x, y, "BV");
            return;
        case Side1:
        // Faces 1 and 3 use y and z; every other face that reaches the default uses x and z.
        case Side3: buffer += sideways(scheme.esDrillBH, rt::int_to_str(side), y, z, "BH"); return;
        default: buffer += sideways(scheme.esDrillBH, rt::int_to_str(side), x, z, "BH"); return;
    }
}

// The header comes first, then "[PROGRAM]", the joined face buffers and the empty closing
// sections.
std::string CBPP::assemble_text() const {
    return fHeadVarsStart + std::string(program_section) + fWorks.joined(f_reverse_separate) +
           std::string(closing_sections);
}

std::string CBPP::assemble_reverse() const {
    // When nothing was gathered for a separate reverse program, no reverse text is produced at
    // all.
    if (!fWorks.has_reverse_program(f_reverse_separate)) return {};
    // The reverse text reuses the main header, so it carries the same plate sizes and variables.
    return fHeadVarsStart + std::string(program_section) + fWorks.revers + std::string(closing_sections);
}

// Each exporter object keeps its own id counter, stamps and buffers.
ComPtr<IExporter> new_bpp_exporter() { return make_object<CBPP>(); }
