/*
 * Builds a HOP program as text in two stored parts: the header, VARS and START lines, and the work
 * records sorted into per-face buffers. BuildProgramText resets both, reloads the scheme and reads
 * the reverse setting, then writes drillings before every path kind, so drillings come ahead of
 * saw cuts and milling in the top-face buffer. BuildReverseText only reuses the stored header and
 * reverse buffer, so it depends on the preceding main build on the same object.
 */
#include "cnc/formats/hop_exporter.h"

#include "cnc/config/config.h"
#include "cnc/formats/hop_codes.h"
#include "cnc/formats/hop_scheme.h"
#include "cnc/formats/hop_work_head.h"
#include "cnc/formats/host_part_name.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr std::string_view crlf = "\r\n";

}  // namespace

std::string CHOP::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    // Clearing both parts first keeps a second build on the same object from repeating the
    // previous program's lines.
    fHeadVarsStart.clear();
    fWorks.clear();
    // The scheme is reloaded before anything reads it, since hop_number and every template come
    // from hop_scheme_record.
    LoadHopScheme(hop_scheme_record);
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();

    write_head(*program);
    write_drillings(*program);
    write_lines(*program);
    write_arcs(*program);
    write_beziers(*program);
    write_setup_groups(*program);
    write_outline_groups(*program);
    return assemble_text();
}

std::string CHOP::BuildReverseText(const ComPtr<IProgramCNC>&) {
    // The setting is read again rather than kept from the main build, and it decides whether the
    // stored reverse buffer is returned.
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();
    return assemble_reverse();
}

void CHOP::write_head(IProgramCNC& program) {
    const TExportHopScheme& scheme = hop_scheme_record;
    const std::string name = hop_text(host_part_name(program));
    std::string& head = fHeadVarsStart;
    head += scheme.esHeadMAKROTYP + scheme.esHeadINSTVERSION + scheme.esHeadEXEVERSION + scheme.esHeadBILD;
    head += fill_template(scheme.esHeadINFO, {name});
    head += scheme.esHeadWZGV + scheme.esHeadWZGVCONFIG + scheme.esHeadMASCHINE;
    head += fill_template(scheme.esHeadNCNAME, {name});
    head += scheme.esHeadKOMMENTAR + scheme.esHeadDX + scheme.esHeadDY + scheme.esHeadDZ + scheme.esHeadDIALOGDLL +
            scheme.esHeadDIALOGPROC + scheme.esHeadDIALOGKIND + scheme.esHeadAUTOSCRIPTSTART +
            scheme.esHeadBUTTONBILD + scheme.esHeadDIMENSION_UNIT;
    // The section keywords are written literally, not taken from the scheme, each ended by CR LF
    // like the templates.
    head += "VARS";
    head += crlf;
    head += fill_template(scheme.esVarsDX, {hop_number(plate_size.x)});
    head += fill_template(scheme.esVarsDY, {hop_number(plate_size.y)});
    head += fill_template(scheme.esVarsDZ, {hop_number(plate_size.z)});
    head += "START";
    head += crlf;
    head += fill_template(scheme.esStartFINISHED_PART, {name});
    head += scheme.esStartCALL_HH_Park;
    head += hop_separator_line();
}

void CHOP::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) { write_drill(drill); });
}

void CHOP::write_drill(IDrillCNC& drill) {
    // A negative depth drops the drilling entirely; a drilling forced to be inherited is written
    // only when it really is inherited.
    if (drill.get_depth() < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;

    const TExportHopScheme& scheme = hop_scheme_record;
    const float3 at = drill.get_total_point();
    const std::string x = hop_number(at.x), y = hop_number(at.y);
    // Edge drillings need the height, taken from the origin point, while X and Y come from the
    // total point.
    const std::string z = hop_number(drill.get_origin_point().z);
    const std::string diameter = hop_number(drill.get_diameter());
    const std::string depth = hop_number(drill.get_depth());
    const TTool tool = drill.get_tool();
    const std::string kind = hop_drilling_kind(tool, drill.get_through());
    const TCorner corner = drill.get_workingCorner();
    const TSide side = drill.get_workingSide();
    std::string& buffer = fWorks.of(side, f_reverse_separate);
    const std::string head = hop_work_head(drill) + fill_template(scheme.esTOOLD, {tool.tool_idt});
    switch (side) {
        case Side0:
            buffer += head + fill_template(scheme.esDrilling, {x, y, diameter, depth, kind, hop_corner_code(corner)});
            return;
        case Side5:
            if (f_reverse_separate) {
                // The reverse program sees the panel turned over: the same point, the mirrored corner.
                buffer += head + fill_template(scheme.esDrilling,
                                               {x, y, diameter, depth, kind, hop_mirrored_corner_code(corner)});
                return;
            }
            // The format holds no drilling from below.
            buffer += ";ERROR Drill on side 5 ERROR";
            warn_work_left_out(drill, "hop",
                               "drilling on the reverse face not machined; export the reverse side separately");
            return;
        default:
            // Any other face is an edge: the record adds the height and the edge angle, so Side2
            // gives "90".
            buffer += head + fill_template(scheme.esHorD, {x, y, z, diameter, depth, kind, hop_edge_angle(side),
                                                           hop_corner_code(corner)});
            return;
    }
}

std::string CHOP::assemble_text() const { return fHeadVarsStart + fWorks.joined(f_reverse_separate); }

// Without a reverse program the result is empty, not a header alone.
std::string CHOP::assemble_reverse() const {
    if (!fWorks.has_reverse_program(f_reverse_separate)) return {};
    return fHeadVarsStart + fWorks.revers;
}

ComPtr<IExporter> new_hop_exporter() { return make_object<CHOP>(); }
